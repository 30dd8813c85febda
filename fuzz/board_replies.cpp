// Feeds every board command random replies, lengths and timings from a device that may
// answer late, in pieces, too much, too little, or claim bytes it does not have. No command
// may crash, read past a buffer (the sanitizers watch), leave the link open, or wait longer
// than its own sleeps, poll budgets and time-outs allow.
#include "board/BoardExchanges.h"
#include "board/BoardLink.h"
#include "panel/PanelFormats.h"
#include "platform/clock/VirtualClock.h"
#include "platform/link/Ftd2xx.h"
#include "platform/link/LinkSelect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>
#include <vector>

namespace {

// Every sleep of the scripted device goes through this clock, and each command's duration is read
// from it, so the budgets below are checked in simulated time rather than in the fuzzer's own
// time.
VirtualClock g_clock;

// A device that answers every write with a reply made from the fuzz input.
class ScriptedDevice : public LinkDevice
{
public:
    explicit ScriptedDevice(FuzzedDataProvider& data) : m_data(data) {}

    bool SetBaudRate(std::uint32_t) override { return true; }
    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override
    {
        // The program gives time-outs in milliseconds and the device keeps microseconds, so the
        // default 100 ms becomes 100000.
        m_readMicros = ClockMicros(readMs) * 1000;
        m_writeMicros = ClockMicros(writeMs) * 1000;
        return true;
    }
    bool Purge(bool receive, bool) override
    {
        // Bytes already due are collected first and then dropped, so only bytes scheduled for
        // later survive a receive purge and can still turn up after it.
        if (receive) Arrive(), m_arrived.clear();
        return true;
    }

    // The write sleeps for up to the write time-out. In one case of 16 it reports a random shorter
    // count, and in another it returns failure. A reply is scheduled even when the write fails or
    // falls short.
    bool Write(const std::uint8_t*, std::size_t count, std::size_t& written) override
    {
        // The write takes up to the write time-out and may fall short or fail.
        g_clock.SleepMicros(m_data.ConsumeIntegralInRange<ClockMicros>(0, m_writeMicros));
        const int mode = m_data.ConsumeIntegralInRange(0, 15);
        written = mode == 0 ? m_data.ConsumeIntegralInRange<std::size_t>(0, count) : count;
        ScheduleReply();
        return mode != 1;
    }

    // In one case of 32 up to 65535 bytes that never arrive are added to the count, so a caller
    // that reads what the status claims gets a short read.
    bool QueueStatus(std::size_t& waiting) override
    {
        Arrive();
        waiting = m_arrived.size();
        // Sometimes claim bytes that are not there.
        if (m_data.ConsumeIntegralInRange(0, 31) == 0)
            waiting += m_data.ConsumeIntegral<std::uint16_t>();
        return true;
    }

    // Bytes are taken as they fall due. While the read is short and the next pending byte is due
    // by the deadline, it sleeps until that byte and tries again. Example: with the 100000 µs
    // time-out and the next byte due 150000 µs ahead, nothing is read, the clock moves on 100000
    // µs and read stays 0. The call always returns true, with read possibly below count.
    bool Read(std::uint8_t* out, std::size_t count, std::size_t& read) override
    {
        read = 0;
        const ClockMicros deadline = g_clock.NowMicros() + m_readMicros;
        for (;;) {
            Arrive();
            while (read < count && !m_arrived.empty()) {
                out[read++] = m_arrived.front();
                m_arrived.pop_front();
            }
            if (read == count || m_pending.empty() || m_pending.front().at > deadline) break;
            g_clock.SleepUntil(m_pending.front().at);
        }
        if (read < count) g_clock.SleepUntil(deadline);
        return true;
    }

private:
    struct Pending
    {
        ClockMicros at;
        std::uint8_t value;
    };

    // Up to three chunks are scheduled. Each starts up to 3 s after the one before, because at
    // accumulates. Stream chunks run to 20000 patterned bytes; other chunks hold up to 300 bytes
    // from the input, or the pattern once the input is used up. A step of 87 µs spaces the bytes,
    // and a step of 0 delivers the chunk all at once.
    void ScheduleReply()
    {
        // Enough for any reply the program reads; more only slows the run down.
        if (m_pending.size() > 40000) return;
        int chunks = m_data.ConsumeIntegralInRange(0, 3);
        ClockMicros at = g_clock.NowMicros();
        while (chunks-- > 0) {
            at += m_data.ConsumeIntegralInRange<ClockMicros>(0, 3'000'000);
            const bool stream = m_data.ConsumeBool();
            const std::size_t length = stream ? m_data.ConsumeIntegralInRange<std::size_t>(0, 20000)
                                              : m_data.ConsumeIntegralInRange<std::size_t>(0, 300);
            const std::uint8_t seed = m_data.ConsumeIntegral<std::uint8_t>();
            const ClockMicros step = m_data.ConsumeBool() ? 87 : 0;
            for (std::size_t i = 0; i < length; ++i) {
                const std::uint8_t value = stream || m_data.remaining_bytes() == 0
                                               ? static_cast<std::uint8_t>(seed + i * 7)
                                               : m_data.ConsumeIntegral<std::uint8_t>();
                m_pending.push_back({at += step, value});
            }
        }
        // Chunks from this write may fall due before bytes left over from earlier writes. Arrive
        // takes bytes from the front, so the queue is kept in time order; the stable sort keeps
        // bytes due at the same moment in the order they were made.
        std::stable_sort(m_pending.begin(), m_pending.end(),
                         [](const Pending& a, const Pending& b) { return a.at < b.at; });
    }

    // Relies on m_pending being sorted by time, so it stops at the first byte not yet due.
    void Arrive()
    {
        while (!m_pending.empty() && m_pending.front().at <= g_clock.NowMicros()) {
            m_arrived.push_back(m_pending.front().value);
            m_pending.pop_front();
        }
    }

    FuzzedDataProvider& m_data;
    std::deque<Pending> m_pending;
    std::deque<std::uint8_t> m_arrived;
    // These hold until the program calls SetTimeouts.
    ClockMicros m_readMicros = 100'000;
    ClockMicros m_writeMicros = 100'000;
};

// Discards all window output, but any text a command shows or reports that is longer than 200
// characters stops the run.
class NoWindow : public BoardEvents
{
public:
    explicit NoWindow(LinkContext& link) : BoardEvents(link) {}
    void SetText(BoardText, const std::string& text) override { Check(text); }
    void Show() override {}
    void Repaint() override {}
    void SetProgressRange(int, int) override {}
    void SetProgress(int) override {}
    void Message(const std::string& text) override { Check(text); }

private:
    static void Check(const std::string& text)
    {
        if (text.size() > 200) std::abort();
    }
};

// The longest each command may take, in milliseconds: its sleeps, its polls at the poll
// cost, and the link's 100 ms time-outs for each write and each read it makes.
constexpr double kPoll = kPollCostMicros / 1000.0;
constexpr double kWrite = 100, kRead = 100;
// One packet exchange is one write, 200 ms of sleep, one poll and one read: 400 ms plus the poll
// cost.
constexpr double kSendPacket = kWrite + 200 + kPoll + kRead;
// A wait of up to 1000 polls, each costing the poll cost plus 1 ms of sleep.
constexpr double kTimedPolls1000 = 1000 * (kPoll + 1);

// Indexed by the command numbers of RunCommand, so the order must match its cases 0 to 17.
// kCommands is derived from the size of this table, so a new command needs both an entry here and
// a case there.
constexpr double kBudgetMs[] = {
    /* send image */ 2 * kSendPacket + 96 * kWrite + kTimedPolls1000 + kRead,
    /* read back */ 65536 * kPoll + kRead + kWrite + kTimedPolls1000 + kRead +
        96 * (kTimedPolls1000 + kRead),
    /* RAM CRC */ kSendPacket,
    /* ping */ kWrite + 100001 * kPoll + kRead,
    /* clear */ kSendPacket,
    /* global */ kSendPacket,
    /* local */ kSendPacket,
    /* EE>RAM */ kSendPacket + 2 * (kPoll + 1000) + kRead,
    /* RAM>EE */ kSendPacket + 1000 + 5000 * (kPoll + 1) + kRead,
    /* VCOM */ kSendPacket,
    /* PMIC write */ kSendPacket,
    /* PMIC read */ kWrite + 101 * kPoll + kRead,
    /* backlight */ kSendPacket,
    /* font */ 95 * kSendPacket,
    /* text */ kWrite + 100000 * kPoll + kRead,
    /* icon store */ kSendPacket,
    /* icon fetch */ kWrite + 750 + 101 * kPoll + kRead,
    /* icon show */ kSendPacket,
};
constexpr int kCommands = sizeof kBudgetMs / sizeof kBudgetMs[0];

void RunCommand(int command, FuzzedDataProvider& data, BoardEvents& events)
{
    // Nothing here assigns these, so every PMIC register call gets register 0 and value 0.
    static int reg = 0, value = 0;
    switch (command) {
    case 0: {
        WireImage image;
        image.fill(data.ConsumeIntegral<std::uint8_t>());
        SendImageToBoard(image.data(), events);
        break;
    }
    case 1:
        ReadImageFromBoard(events);
        break;
    case 2:
        RequestRamCrc(events);
        break;
    case 3:
        PingBoard(events);
        break;
    case 4:
        ClearDisplay(events);
        break;
    case 5:
        GlobalUpdate(events);
        break;
    case 6:
        LocalUpdate(events);
        break;
    case 7:
        CopyEepromToRam(data.ConsumeIntegralInRange(-1, 3), events);
        break;
    case 8:
        CopyRamToEeprom(data.ConsumeIntegralInRange(-1, 3), events);
        break;
    case 9:
        WriteVcom(data.ConsumeFloatingPoint<float>(), events);
        break;
    case 10:
        WritePmicRegister(reg, data.ConsumeRandomLengthString(12), value, events);
        break;
    case 11: {
        const PmicReadResult read =
            ReadPmicRegisters(data.ConsumeRandomLengthString(12), reg, events);
        // A PMIC read must never return more than 17 registers.
        if (read.registers.size() > 17) std::abort();
        break;
    }
    case 12:
        SwitchBacklight(data.ConsumeBool(), events);
        break;
    case 13: {
        FontGlyphs font{};
        font[0][0] = data.ConsumeIntegral<std::uint8_t>();
        WriteFont(font, events);
        break;
    }
    case 14: {
        const int x = data.ConsumeIntegral<int>(), y = data.ConsumeIntegral<int>();
        SendTextUpdate(x, y, data.ConsumeRandomLengthString(300), events);
        break;
    }
    case 15: {
        const std::vector<std::uint8_t> file =
            data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange(0, 160));
        std::optional<IconPosition> position;
        if (data.ConsumeBool())
            position = IconPosition{data.ConsumeIntegral<int>(), data.ConsumeIntegral<int>()};
        StoreIcon(data.ConsumeIntegral<int>(), file.data(), file.size(), position, events);
        break;
    }
    case 16: {
        const FetchedIcon icon = FetchIcon(data.ConsumeIntegral<int>(), events);
        // The icon is copied into a 9600-byte buffer, so the sanitizers catch any write past it. A
        // valid icon must also measure 0 to 32 pixels each way.
        std::vector<std::uint8_t> frame(9600);
        CopyIconIntoFrame(icon, frame.data());
        if (icon.valid &&
            (icon.width < 0 || icon.width > 32 || icon.height < 0 || icon.height > 32))
            std::abort();
        break;
    }
    case 17:
        SwitchIcon(data.ConsumeIntegral<int>(), data.ConsumeBool(), events);
        break;
    }
}

} // namespace

// Each input gets a fresh link and event sink and runs up to four commands. One provider feeds the
// command choices, their arguments, the opening of the bridge and every device reply in turn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Static, so the clock is put in place once for the whole process.
    static ScopedClock useClock(g_clock);

    FuzzedDataProvider data(bytes, size);
    LinkContext link;
    // Each time the program opens the link it gets a new scripted device, except in one case of
    // 16, where no device is found.
    link.SetOverride([&data](const std::string&) -> std::unique_ptr<LinkDevice> {
        if (data.ConsumeIntegralInRange(0, 15) == 0) return nullptr; // the bridge is missing
        return std::make_unique<ScriptedDevice>(data);
    });
    NoWindow events(link);
    for (int rounds = 0; rounds < 4 && data.remaining_bytes() > 0; ++rounds) {
        const int command = data.ConsumeIntegralInRange(0, kCommands - 1);
        const ClockMicros start = g_clock.NowMicros();
        RunCommand(command, data, events);
        // Elapsed microseconds become milliseconds, with 1 ms of slack: a budget of 400.5 ms
        // allows up to 401.5 ms.
        const double took = (g_clock.NowMicros() - start) / 1000.0;
        if (took > kBudgetMs[command] + 1) {
            std::fprintf(stderr, "command %d took %.3f ms, budget %.3f ms\n", command, took,
                         kBudgetMs[command]);
            std::abort();
        }
        // A command must close the link whether it succeeds or fails.
        if (link.OpenHandleCount() != 0) {
            std::fprintf(stderr, "command %d left the link open\n", command);
            std::abort();
        }
    }
    return 0;
}
