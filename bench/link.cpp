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
// The program's link is its own serial driver straight on the pseudo-terminal, chosen as
// the program chooses it (QUILLON_LINK=tty:PATH). The driver keeps to a bridge's transmit
// buffer and the server to the wire's arrival times, so both ends meet at wire speed.
#include <benchmark/benchmark.h>

#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/Crc8.h"
#include "board/ReadBackCheck.h"
#include "boardsim/ServedSimBoard.h"
#include "boardsim/SimTiming.h"
#include "panel/PanelFormats.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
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
    explicit QuietEvents(LinkContext& link) : BoardEvents(link) {}
    void SetText(BoardText, const std::string&) override {}
    void Show() override {}
    void Repaint() override {}
    void SetProgressRange(int, int) override {}
    void SetProgress(int) override {}
    void Message(const std::string& text) override { message = text; }
    std::string message;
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
    ServedSimBoard board;
    if (!board.Ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    LinkContext link;
    board.UseAsLink(link);
    const WireImage image = TestImage();
    QuietEvents events(link);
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
    ServedSimBoard board;
    if (!board.Ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    LinkContext link;
    board.UseAsLink(link);
    // The board's display RAM holds a known image first.
    const WireImage image = TestImage();
    QuietEvents events(link);
    const RamLoadResult sent = SendImageToBoard(image.data(), events);
    if (!sent.passed) {
        state.SkipWithError(("send failed: " + sent.text + events.message).c_str());
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RamReadResult read = ReadImageFromBoard(events);
        const RamCrcResult crc = read.passed ? RequestRamCrc(events) : RamCrcResult{};
        const ReadBackVerdict verdict = JudgeReadBack(sent.announcedCrc, read.image, crc);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!read.passed || !crc.passed || !events.message.empty() ||
            verdict.sent != ReadBackVerdict::Against::Same ||
            verdict.ram != ReadBackVerdict::Against::Same) {
            state.SkipWithError(
                ("read-back failed: " + read.text + crc.text + events.message).c_str());
            return;
        }
        if (std::memcmp(read.image.data(), image.data(), image.size()) != 0) {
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
