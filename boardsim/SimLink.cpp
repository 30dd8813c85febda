/*
 * Puts the simulated board behind the link device interface in the same process. A device marks
 * the board's link open while it lives, so only one can exist at a time. Writes hand each byte to
 * the board at its computed wire arrival time. Reads take bytes from the board's outbox once their
 * arrival time has passed. Both move the current clock forward by sleeping on it instead of
 * spinning. The opener answers only to the bridge's description, and the scoped helper installs it
 * as a link object's override while it lives.
 */
#include "boardsim/SimLink.h"

#include "boardsim/SimTiming.h"
#include "platform/link/LinkSelect.h"

#include <algorithm>

namespace {

// The bridge on the board answers to this description only.
constexpr char kDescription[] = "VOLKRIN";

// A bridge comes up at 9600 baud; bytes sent at any rate but the board's arrive as garbage.
constexpr std::uint32_t kPowerOnBaud = 9600;

class SimLinkDevice : public LinkDevice
{
public:
    explicit SimLinkDevice(SimBoard& board) : m_board(board) { m_board.SetLinkOpen(true); }
    ~SimLinkDevice() override { m_board.SetLinkOpen(false); }
    std::string Name() const override { return "simulated board"; }

    bool SetBaudRate(std::uint32_t baud) override
    {
        if (baud == 0) return false;
        m_baud = baud;
        // Like the other setters, this reports failure once the board's link has gone, but it
        // keeps the new rate either way.
        return m_board.Connected();
    }

    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override
    {
        // The time-outs are kept in microseconds: 200 ms becomes 200000.
        m_readMicros = ClockMicros(readMs) * 1000;
        m_writeMicros = ClockMicros(writeMs) * 1000;
        return m_board.Connected();
    }

    bool Purge(bool receive, bool) override
    {
        if (!m_board.Connected()) return false;
        // Only bytes that have already arrived are dropped; bytes the board sent that are still on
        // the wire arrive afterwards.
        if (receive) m_board.Outbox().DropArrived(CurrentClock().NowMicros());
        return true;
    }

    bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override
    {
        written = 0;
        if (!m_board.Connected()) return false;
        Clock& clock = CurrentClock();
        const ClockMicros now = clock.NowMicros();
        // Ten bits a byte, rounded to the nearest microsecond: 115200 baud gives 87, and the
        // power-on 9600 gives 1042.
        const ClockMicros byteMicros = (10'000'000 + m_baud / 2) / m_baud;
        // A write starts behind the previous write's last byte, so back-to-back writes queue up on
        // the wire instead of overlapping.
        const ClockMicros start = std::max(now, m_wireFree);
        const ClockMicros deadline = now + m_writeMicros;
        const bool sameRate = m_baud == kSimBaud;
        ClockMicros arrived = start;
        while (written < count) {
            const ClockMicros at = start + ClockMicros(written + 1) * byteMicros;
            // A byte that would arrive after the write time-out is not sent. The call still
            // returns true, with written short of count.
            if (at > deadline) break;
            const std::uint8_t byte = data[written];
            // At any rate other than the board's, each byte reaches the board inverted, so the
            // board sees garbage.
            m_board.Receive(sameRate ? byte : static_cast<std::uint8_t>(~byte), at);
            ++written;
            arrived = at;
            // A request can take the link away in the middle of a write. The call then returns
            // false once the clock reaches the arrival of the byte that did it.
            if (!m_board.Connected()) {
                clock.SleepUntil(at);
                return false;
            }
        }
        m_wireFree = arrived;
        // The call returns when the bytes are out, or at the write time-out.
        clock.SleepUntil(written == count ? arrived : deadline);
        return true;
    }

    bool QueueStatus(std::size_t& waiting) override
    {
        waiting = 0;
        if (!m_board.Connected()) return false;
        waiting = m_board.Outbox().Arrived(CurrentClock().NowMicros());
        return true;
    }

    bool Read(std::uint8_t* data, std::size_t count, std::size_t& read) override
    {
        read = 0;
        Clock& clock = CurrentClock();
        const ClockMicros deadline = clock.NowMicros() + m_readMicros;
        for (;;) {
            // Once the link has gone, any bytes already read count as success, and none read
            // counts as failure.
            if (!m_board.Connected()) return read > 0;
            read += m_board.Outbox().Take(data + read, count - read, clock.NowMicros());
            if (read == count) return true;
            const std::optional<ClockMicros> next = m_board.Outbox().NextArrival();
            // With nothing due before the deadline, the clock jumps to the deadline and whatever
            // has arrived by then is returned; a short or empty read still returns true.
            if (!next || *next > deadline) {
                clock.SleepUntil(deadline);
                read += m_board.Outbox().Take(data + read, count - read, clock.NowMicros());
                return true;
            }
            clock.SleepUntil(*next);
        }
    }

private:
    SimBoard& m_board;
    std::uint32_t m_baud = kPowerOnBaud;
    ClockMicros m_readMicros = 1'000'000;
    ClockMicros m_writeMicros = 1'000'000;
    ClockMicros m_wireFree = 0;
};

} // namespace

std::unique_ptr<LinkDevice> OpenSimLink(SimBoard& board)
{
    // A second device is refused while one is open, because each device marks the board's link
    // open for its whole lifetime.
    if (!board.Connected() || board.LinkOpen()) return nullptr;
    return std::make_unique<SimLinkDevice>(board);
}

LinkOpener SimLinkOpener(SimBoard& board)
{
    // The board is captured by reference, so it has to outlive the returned opener.
    return [&board](const std::string& description) -> std::unique_ptr<LinkDevice> {
        if (description != kDescription) return nullptr;
        return OpenSimLink(board);
    };
}

SimBoard& RegisterSimulatedBoard()
{
    // A function-local static: made on the first call and shared by every caller in the process.
    static SimBoard board;
    return board;
}

ScopedSimLink::ScopedSimLink(LinkContext& link, SimBoard& board) : m_link(link)
{
    link.SetOverride(SimLinkOpener(board));
}

ScopedSimLink::~ScopedSimLink()
{
    m_link.SetOverride(nullptr);
}
