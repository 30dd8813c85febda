#pragma once
// The board log: every exchange with the board, kept as it happened and formatted only when
// someone reads it. It listens to the link (LinkTap) and groups the raw writes and reads into
// the board's own steps:
//
//   exchange     a framed packet and the reply that came back for it, named by its opcode
//   stream out   the image pieces written after an announcement ("96 pieces, 19200 bytes")
//   stream in    the image bytes read after a RAM request
//   completion   the byte a long operation ends with, read after its reply or stream
//   no link      an open that found no board
//
// Each step keeps its time of day, its start and end on the link clock, the number of bytes
// each way with the first kHeadBytes of them, and the last status text the command showed
// while the step was the newest. Recording copies at most kHeadBytes a call; nothing is
// formatted until a line is asked for. The log keeps the newest kCapacity steps.
#include "platform/link/LinkContext.h"
#include "platform/link/LinkTap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct BoardLogEntry
{
    enum class Kind : std::uint8_t
    {
        Exchange,
        StreamOut,
        StreamIn,
        Completion,
        NoLink,
    };
    static constexpr std::size_t kHeadBytes = 16;

    Kind kind = Kind::Exchange;
    // The packet's opcode; a stream or completion carries the opcode of the exchange it
    // follows.
    std::uint8_t opcode = 0;
    // Milliseconds since the Unix epoch when the step began.
    std::int64_t wallMs = 0;
    ClockMicros start = 0;
    ClockMicros end = 0;
    std::uint32_t sentBytes = 0;
    std::uint32_t receivedBytes = 0;
    // Writes (stream out) or reads with bytes (stream in) that made the step.
    std::uint32_t pieces = 0;
    std::array<std::uint8_t, kHeadBytes> sentHead{};
    std::array<std::uint8_t, kHeadBytes> receivedHead{};
    std::string status;
    // The step's reply is complete: later bytes start a completion or a stream in.
    bool replied = false;
};

// One step as text, column by column.
struct BoardLogLine
{
    std::string time;     // "16:12:03.120", local time
    std::string command;  // "ping", "RAM load", "image stream", "completion", ...
    std::string sent;     // "F5 04 50 F4", "19200 bytes in 96 pieces: 00 00 FF ..."
    std::string received; // "F5 04 43 E7", "-" for nothing
    std::string duration; // "200 ms"
    std::string status;

    // The columns joined by two spaces, as copied and saved (no status: nothing after the
    // duration).
    std::string Joined() const;
};

class BoardLog : public LinkTap
{
public:
    static constexpr std::size_t kCapacity = 10000;

    // The steps, oldest first.
    std::size_t Size() const { return m_count; }
    const BoardLogEntry& At(std::size_t index) const;
    BoardLogLine Line(std::size_t index) const;
    // Every step as one line of text each, oldest first.
    std::string Text() const;
    void Clear();

    // A command begins: the status texts it shows attach to the steps it makes from now on.
    void BeginCommand();
    // A status text the running command showed; it goes to the newest of its steps. Blank
    // texts (a box being cleared) and texts before the command's first step are not kept.
    void NoteStatus(const std::string& text);

    // Called after every change while set: a step added, a step grown, a status noted.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    void Opened(bool ok, const std::string& name, ClockMicros at) override;
    void Wrote(const std::uint8_t* bytes, std::size_t count, ClockMicros at) override;
    void Received(const std::uint8_t* bytes, std::size_t count, ClockMicros at) override;
    void Closed(ClockMicros at) override;

private:
    BoardLogEntry& Add(BoardLogEntry::Kind kind, std::uint8_t opcode, ClockMicros at);
    BoardLogEntry* Newest();
    // The newest step made by the link that is open now.
    BoardLogEntry* Current();
    void Changed();

    std::vector<BoardLogEntry> m_ring;
    std::size_t m_first = 0; // index in m_ring of the oldest step
    std::size_t m_count = 0;
    // Steps ever added; a step's number is its place in that count.
    std::uint64_t m_added = 0;
    std::uint64_t m_commandFirst = 0; // number of the running command's first step
    std::uint64_t m_openFirst = 0;    // number of the first step since the link opened
    bool m_open = false;
    std::function<void()> m_changed;
};

// Installs a log as a link object's tap for its lifetime and puts back the tap it replaced.
class ScopedBoardLog
{
public:
    ScopedBoardLog(LinkContext& link, BoardLog& log);
    ~ScopedBoardLog();
    ScopedBoardLog(const ScopedBoardLog&) = delete;
    ScopedBoardLog& operator=(const ScopedBoardLog&) = delete;

private:
    LinkContext& m_link;
    LinkTap* m_previous;
};

// The log listening to the link object now, if its tap is a board log.
BoardLog* ActiveBoardLog(const LinkContext& link);

// The name of an opcode in the log: "ping", "RAM load", "RAM>EE page 2"; "0x7E" for one
// the board does not know.
std::string BoardOpcodeName(std::uint8_t opcode);
