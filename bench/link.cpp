// The two image exchanges with the board, run in real time over a pseudo-terminal against
// the simulated board served as quillon-board-sim serves it (115200 baud, ten bits a byte,
// the board's own processing delays), measured against the least time the protocol
// allows: its fixed waits plus the wire time of the bytes that cannot travel during them.
//
//   Send Display to Target: the looks after the ping and after the load announcement
//     (200 ms each; their packets and replies travel within them), then the 19200 image
//     bytes and the completion byte.
//   Show Target Image: the read request, the 4-byte header and the 19200 image bytes back,
//     then the RAM CRC request (a 200 ms look, its bytes within it).
//
// Besides the ratio to that least time, each benchmark reports the board's own processing
// time on the way (the simulated board's: checking a loaded image, preparing the read-back),
// which no program could save.
//
// A pseudo-terminal has no wire: a write to it returns at once, and the board would take a
// whole image the moment it is written. A bridge takes bytes only as fast as its small
// transmit buffer empties onto the wire at 115200 baud, and the program's timing relies on
// that. So the program's link here is the serial driver on the pseudo-terminal behind a model
// of the bridge's transmit side (BridgeLink below).
#include <benchmark/benchmark.h>

#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/Crc8.h"
#include "boardsim/SimPtyServer.h"
#include "boardsim/SimTiming.h"
#include "panel/PanelFormats.h"
#include "platform/clock/Clock.h"
#include "platform/link/LinkDevice.h"
#include "platform/link/LinkSelect.h"
#include "platform/link/SerialDevice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr double kBaud = 115200;
constexpr double kBitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr double kLookSeconds = 0.200;

constexpr double WireSeconds(double bytes)
{
    return bytes * kBitsPerByte / kBaud;
}

// Least times, from the protocol's waits and byte counts.
constexpr double kSendLeast = 2 * kLookSeconds + WireSeconds(kImageStreamBytes + 1);
constexpr double kShowLeast = kLookSeconds + WireSeconds(4 + 4 + kImageStreamBytes);
// The simulated board's processing outside the looks.
constexpr double kSendBoard = kSimLoadCompletionDelay / 1e6;
constexpr double kShowBoard = kSimReplyDelay / 1e6;

class QuietEvents : public BoardEvents
{
public:
    void SetText(BoardText, const std::string&) override {}
    void Show() override {}
    void Repaint() override {}
    void SetProgressRange(int, int) override {}
    void SetProgress(int) override {}
    void Message(const std::string& text) override { message = text; }
    std::string message;
};

// The serial driver on a pseudo-terminal behind a model of the bridge's transmit side: a
// write puts its bytes into the bridge's buffer, waiting while the buffer is full (at most
// the write time-out), and a thread of the bridge hands them on to the terminal a few at a
// time as the wire delivers them, back to back while bytes wait.
class BridgeLink : public LinkDevice
{
public:
    explicit BridgeLink(std::unique_ptr<LinkDevice> inner)
        : m_inner(std::move(inner)), m_thread([this] { Deliver(); })
    {
    }
    ~BridgeLink() override
    {
        {
            std::unique_lock lock(m_mutex);
            // What the program wrote still goes out, as it would from the bridge.
            m_space.wait(lock, [this] { return m_queue.empty(); });
            m_stop = true;
        }
        m_waiting.notify_all();
        m_thread.join();
    }
    BridgeLink(const BridgeLink&) = delete;
    BridgeLink& operator=(const BridgeLink&) = delete;

    bool SetBaudRate(std::uint32_t baud) override
    {
        if (baud == 0 || !m_inner->SetBaudRate(baud)) return false;
        std::lock_guard lock(m_mutex);
        m_byteMicros = (static_cast<ClockMicros>(kBitsPerByte) * 1'000'000 + baud / 2) / baud;
        return true;
    }
    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override
    {
        std::lock_guard lock(m_mutex);
        m_writeMicros = static_cast<ClockMicros>(writeMs) * 1000;
        return m_inner->SetTimeouts(readMs, writeMs);
    }
    bool Purge(bool receive, bool transmit) override
    {
        if (transmit) {
            std::lock_guard lock(m_mutex);
            m_queue.clear();
        }
        return m_inner->Purge(receive, transmit);
    }
    bool QueueStatus(std::size_t& waiting) override { return m_inner->QueueStatus(waiting); }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& read) override
    {
        return m_inner->Read(data, count, read);
    }

    bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override
    {
        written = 0;
        Clock& clock = CurrentClock();
        std::unique_lock lock(m_mutex);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::microseconds(m_writeMicros);
        while (written < count) {
            if (!m_space.wait_until(lock, deadline,
                                    [this] { return m_failed || m_queue.size() < kBufferBytes; }))
                break;
            if (m_failed) return false;
            const ClockMicros now = clock.NowMicros();
            while (written < count && m_queue.size() < kBufferBytes)
                m_queue.push_back({now, data[written++]});
            m_waiting.notify_all();
        }
        return true;
    }

private:
    struct Queued
    {
        ClockMicros at; // when the byte entered the bridge
        std::uint8_t value;
    };

    // The bridge's side: each few bytes leave when the wire is free and they are there.
    void Deliver()
    {
        Clock& clock = CurrentClock();
        ClockMicros wireFree = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_waiting.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            std::uint8_t slice[kSliceBytes];
            const std::size_t n = std::min(kSliceBytes, m_queue.size());
            for (std::size_t i = 0; i < n; ++i) slice[i] = m_queue[i].value;
            const ClockMicros out =
                std::max(wireFree, m_queue.front().at) + static_cast<ClockMicros>(n) * m_byteMicros;
            lock.unlock();
            clock.SleepUntil(out);
            std::size_t sent = 0;
            const bool ok = m_inner->Write(slice, n, sent) && sent == n;
            lock.lock();
            wireFree = out;
            // A purge meanwhile may have emptied the buffer.
            m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(
                                                                 std::min(n, m_queue.size())));
            if (!ok) {
                m_failed = true;
                m_queue.clear();
            }
            m_space.notify_all();
        }
    }

    // The transmit buffer of an FT232R bridge.
    static constexpr std::size_t kBufferBytes = 256;
    // Bytes handed on at a time: 0.7 ms of wire.
    static constexpr std::size_t kSliceBytes = 8;

    std::unique_ptr<LinkDevice> m_inner;
    std::mutex m_mutex;
    std::condition_variable m_waiting; // bytes to send, or the end
    std::condition_variable m_space;   // room in the buffer
    std::deque<Queued> m_queue;
    ClockMicros m_byteMicros = 1042; // the bridge's 9600 baud until the program sets its rate
    ClockMicros m_writeMicros = 1'000'000;
    bool m_failed = false;
    bool m_stop = false;
    std::thread m_thread;
};

// The board on a pseudo-terminal, served by a thread of its own for as long as it lives;
// every link the program opens meanwhile reaches it through the serial driver.
class ServedBoard
{
public:
    ServedBoard() : m_server(m_board)
    {
        if (!m_server.Ok()) return;
        const std::string path = m_server.Path();
        SetLinkOverride([path](const std::string& description) -> std::unique_ptr<LinkDevice> {
            if (description != "VOLKRIN") return nullptr;
            std::unique_ptr<LinkDevice> serial = OpenSerialDevice(path);
            if (!serial) return nullptr;
            return std::make_unique<BridgeLink>(std::move(serial));
        });
        m_thread = std::thread([this] {
            while (!m_stop) m_server.RunOnce(5);
        });
    }
    ~ServedBoard()
    {
        if (!m_thread.joinable()) return;
        m_stop = true;
        m_thread.join();
        SetLinkOverride(nullptr);
    }
    ServedBoard(const ServedBoard&) = delete;
    ServedBoard& operator=(const ServedBoard&) = delete;

    bool Ok() const { return m_server.Ok(); }

private:
    SimBoard m_board;
    SimPtyServer m_server;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

WireImage TestImage()
{
    WireImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = ((i / kWireImageStride) % 3 && i % 7) ? kWireWhite4 : 0x59;
    return image;
}

void Report(benchmark::State& state, double seconds, double least, double board)
{
    const double n = static_cast<double>(state.iterations());
    const double mean = n > 0 ? seconds / n : 0;
    state.counters["least_ms"] = least * 1e3;
    state.counters["board_ms"] = board * 1e3;
    state.counters["ratio"] = least > 0 ? mean / least : 0;
}

void BM_SendDisplay(benchmark::State& state)
{
    ServedBoard board;
    if (!board.Ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const WireImage image = TestImage();
    QuietEvents events;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RamLoadResult result = SendImageToBoard(image.data(), events);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result.passed) {
            state.SkipWithError(("send failed: " + result.text + events.message).c_str());
            return;
        }
    }
    Report(state, seconds, kSendLeast, kSendBoard);
}

void BM_ShowTargetImage(benchmark::State& state)
{
    ServedBoard board;
    if (!board.Ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    // The board's display RAM holds a known image first.
    const WireImage image = TestImage();
    QuietEvents events;
    const RamLoadResult sent = SendImageToBoard(image.data(), events);
    if (!sent.passed) {
        state.SkipWithError(("send failed: " + sent.text + events.message).c_str());
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const BoardResult read = ReadImageFromBoard(events);
        const BoardResult crc = read.passed ? RequestRamCrc(events) : BoardResult{};
        if (read.passed && crc.passed) CheckReadBackCrc(sent.announcedCrc, crc.text, events);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!read.passed || !crc.passed || !events.message.empty()) {
            state.SkipWithError(
                ("read-back failed: " + read.text + crc.text + events.message).c_str());
            return;
        }
        if (std::memcmp(WireImageBuffer, image.data(), image.size()) != 0) {
            state.SkipWithError("the image read back differs from the one sent");
            return;
        }
    }
    Report(state, seconds, kShowLeast, kShowBoard);
}

// Each exchange takes about two seconds of real time.
BENCHMARK(BM_SendDisplay)
    ->Name("SendDisplay")
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowTargetImage)
    ->Name("ShowTargetImage")
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
