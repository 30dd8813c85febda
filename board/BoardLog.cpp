/*
 * Implements the board log as a LinkTap that groups raw link writes and reads into steps, kept in
 * a ring of at most kCapacity entries and formatted into lines only when asked. Opened and Closed
 * mark the span of an open link; Wrote starts an exchange for each framed packet or grows a stream
 * out; Received grows the current step or starts a stream in or completion after it. Every step
 * gets a running number from m_added, so BeginCommand, NoteStatus and Current can tell which steps
 * belong to the running command or the open link, even after a wrap or Clear. Every change is
 * reported through Changed.
 */
#include "board/BoardLog.h"

#include "board/BoardProtocol.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

using Kind = BoardLogEntry::Kind;

// A long run of bytes shows this many of its first bytes.
constexpr std::size_t kSummaryBytes = 8;

std::int64_t WallMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Copies only what still fits in the head but counts every byte: with total 10 and count 12, 6
// bytes land in head[10..15] and total becomes 22.
void Keep(std::array<std::uint8_t, BoardLogEntry::kHeadBytes>& head, std::uint32_t& total,
          const std::uint8_t* bytes, std::size_t count)
{
    if (total < head.size()) {
        const std::size_t room = head.size() - total;
        std::copy_n(bytes, std::min(room, count), head.begin() + total);
    }
    total += static_cast<std::uint32_t>(count);
}

std::string Hex(const std::uint8_t* bytes, std::size_t count)
{
    std::string text;
    text.reserve(count * 3);
    char piece[4];
    for (std::size_t i = 0; i < count; ++i) {
        // The space goes before every byte but the first, so two bytes print as "F5 04".
        std::snprintf(piece, sizeof piece, i ? " %02X" : "%02X", bytes[i]);
        text += piece;
    }
    return text;
}

// Short runs whole; long ones (or ones in several pieces) as their size and first bytes.
std::string Bytes(const std::array<std::uint8_t, BoardLogEntry::kHeadBytes>& head,
                  std::uint32_t total, std::uint32_t pieces)
{
    // Runs of up to 16 bytes in one piece print whole; a 20-byte single run prints as "20 bytes: "
    // and its first 8 bytes, then " ...".
    if (total == 0) return "-";
    if (total <= head.size() && pieces <= 1) return Hex(head.data(), total);
    std::string text = std::to_string(total) + " bytes";
    if (pieces > 1) text += " in " + std::to_string(pieces) + " pieces";
    return text + ": " + Hex(head.data(), std::min<std::size_t>(total, kSummaryBytes)) + " ...";
}

std::string TimeOfDay(std::int64_t wallMs)
{
    // localtime_r gives hours, minutes and seconds in local time; the remainder of wallMs supplies
    // the milliseconds, e.g. 120 gives ".120".
    const std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(wallMs % 1000));
    return text;
}

std::string Duration(ClockMicros micros)
{
    char text[32];
    // Below 10 ms one decimal is kept (4500 µs gives "4.5 ms"); from there whole milliseconds,
    // truncated (200400 µs gives "200 ms").
    if (micros < 10000)
        std::snprintf(text, sizeof text, "%.1f ms", static_cast<double>(micros) / 1000.0);
    else
        std::snprintf(text, sizeof text, "%lld ms", static_cast<long long>(micros / 1000));
    return text;
}

std::string CommandName(const BoardLogEntry& entry)
{
    switch (entry.kind) {
    case Kind::Exchange:
        return BoardOpcodeName(entry.opcode);
    case Kind::StreamOut:
        return "image stream";
    case Kind::StreamIn:
        return "image read";
    case Kind::Completion:
        return "completion";
    case Kind::NoLink:
        return "open";
    }
    // Reached only for a kind value outside the enum.
    return {};
}

} // namespace

std::string BoardOpcodeName(std::uint8_t opcode)
{
    switch (opcode) {
    case CMD_REQUEST_RAM:
        return "request RAM";
    case CMD_CLEAR:
        return "clear";
    case CMD_GLOBAL_UPDATE:
        return "global update";
    case CMD_LOCAL_UPDATE:
        return "local update";
    case CMD_BACKLIGHT_ON:
        return "backlight on";
    case CMD_BACKLIGHT_OFF:
        return "backlight off";
    case CMD_PING:
        return "ping";
    case CMD_RAM_LOAD:
        return "RAM load";
    case CMD_RAM_CRC:
        return "RAM CRC";
    case CMD_PMIC_WRITE:
        return "PMIC write";
    case CMD_VCOM_WRITE:
        return "VCOM write";
    case CMD_PMIC_READ:
        return "PMIC read";
    case CMD_FONT_GLYPH:
        return "font glyph";
    case CMD_TEXT_UPDATE:
        return "text";
    case CMD_ICON_SHOW:
        return "icon show";
    case CMD_ICON_STORE:
        return "icon store";
    case CMD_ICON_FETCH:
        return "icon fetch";
    default:
        break;
    }
    // Page opcodes are checked after the named ones: RAM>EE and EE>RAM each use their base opcode
    // plus 0, 2 or 4, labelled pages 1 to 3.
    for (int page = 0; page < 3; ++page) {
        if (opcode == CMD_RAM_TO_EE + 2 * page) return "RAM>EE page " + std::to_string(page + 1);
        if (opcode == CMD_EE_TO_RAM + 2 * page) return "EE>RAM page " + std::to_string(page + 1);
    }
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", opcode);
    return text;
}

std::string BoardLogLine::Joined() const
{
    std::string text = time + "  " + command + "  " + sent + "  " + received + "  " + duration;
    if (!status.empty()) text += "  " + status;
    return text;
}

const BoardLogEntry& BoardLog::At(std::size_t index) const
{
    // Index 0 is the oldest step; index must be below Size().
    return m_ring[(m_first + index) % m_ring.size()];
}

BoardLogLine BoardLog::Line(std::size_t index) const
{
    const BoardLogEntry& entry = At(index);
    BoardLogLine line;
    line.time = TimeOfDay(entry.wallMs);
    line.command = CommandName(entry);
    // Only a stream out counts its write pieces and only a stream in its read pieces, so other
    // steps never show "in N pieces".
    line.sent =
        Bytes(entry.sentHead, entry.sentBytes, entry.kind == Kind::StreamOut ? entry.pieces : 1);
    line.received = Bytes(entry.receivedHead, entry.receivedBytes,
                          entry.kind == Kind::StreamIn ? entry.pieces : 1);
    // A negative span is shown as 0.
    line.duration = Duration(std::max<ClockMicros>(0, entry.end - entry.start));
    line.status = entry.kind == Kind::NoLink && entry.status.empty() ? "no board" : entry.status;
    return line;
}

std::string BoardLog::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < m_count; ++i) text += Line(i).Joined() + '\n';
    return text;
}

void BoardLog::Clear()
{
    m_ring.clear();
    m_first = 0;
    m_count = 0;
    // Numbers keep counting, so that a running command does not take an older step for its
    // own.
    m_commandFirst = m_openFirst = m_added;
    Changed();
}

void BoardLog::BeginCommand()
{
    m_commandFirst = m_added;
}

void BoardLog::NoteStatus(const std::string& text)
{
    // Empty or all-space texts are dropped.
    if (text.find_first_not_of(' ') == std::string::npos) return;
    // No step made since BeginCommand: the text would otherwise land on the previous command's
    // step.
    if (m_added == m_commandFirst || m_count == 0) return;
    Newest()->status = text;
    Changed();
}

void BoardLog::Opened(bool ok, const std::string&, ClockMicros at)
{
    // A successful open adds no step; it only marks where the open link's steps begin.
    if (ok) {
        m_open = true;
        m_openFirst = m_added;
        return;
    }
    // A failed open still adds a step, but m_open stays as it was, so later bytes do not grow it.
    Add(Kind::NoLink, 0, at);
    Changed();
}

void BoardLog::Wrote(const std::uint8_t* bytes, std::size_t count, ClockMicros at)
{
    // A write is a framed packet when it starts with PACKET_START and its length byte equals the
    // byte count.
    const bool packet = count >= 4 && bytes[0] == PACKET_START && bytes[1] == count;
    BoardLogEntry* step = Current();
    if (packet) {
        step = &Add(Kind::Exchange, bytes[2], at);
    } else if (!step || step->kind != Kind::StreamOut) {
        // A stream out started with no current step carries opcode 0.
        step = &Add(Kind::StreamOut, step ? step->opcode : 0, at);
    }
    Keep(step->sentHead, step->sentBytes, bytes, count);
    ++step->pieces;
    step->end = at;
    Changed();
}

void BoardLog::Received(const std::uint8_t* bytes, std::size_t count, ClockMicros at)
{
    BoardLogEntry* step = Current();
    // An empty read only extends the current step's end.
    if (count == 0) {
        // A look that found nothing still belongs to the wait.
        if (step) step->end = std::max(step->end, at);
        return;
    }
    if (!step) {
        // Bytes with no step since the link opened start a completion with opcode 0.
        step = &Add(Kind::Completion, 0, at);
    } else if (step->kind == Kind::Exchange && step->replied) {
        const ClockMicros since = step->end;
        // After a replied request RAM exchange, later bytes are the image (stream in); after any
        // other replied exchange they are its completion, timed from the exchange's end.
        step = &Add(step->opcode == CMD_REQUEST_RAM ? Kind::StreamIn : Kind::Completion,
                    step->opcode, since);
    } else if (step->kind == Kind::StreamOut) {
        const ClockMicros since = step->end;
        step = &Add(Kind::Completion, step->opcode, since);
    }
    // Otherwise the bytes join the current step: an exchange still waiting for its reply, a stream
    // in or a completion.
    Keep(step->receivedHead, step->receivedBytes, bytes, count);
    if (step->kind == Kind::StreamIn) ++step->pieces;
    step->replied = true;
    step->end = at;
    Changed();
}

void BoardLog::Closed(ClockMicros)
{
    // After a close, Current returns null, so bytes read without an open link start a new
    // completion.
    m_open = false;
}

BoardLogEntry& BoardLog::Add(Kind kind, std::uint8_t opcode, ClockMicros at)
{
    BoardLogEntry entry;
    entry.kind = kind;
    entry.opcode = opcode;
    entry.wallMs = WallMs();
    entry.start = entry.end = at;
    ++m_added;
    // Until full, push_back keeps m_first at 0; the returned reference stays valid only until the
    // next Add, since push_back may reallocate.
    if (m_ring.size() < kCapacity) {
        m_ring.push_back(std::move(entry));
        ++m_count;
        return m_ring.back();
    }
    // Full: the newest step takes the oldest one's place.
    BoardLogEntry& slot = m_ring[m_first];
    slot = std::move(entry);
    // With 10000 steps, the 10001st overwrites index 0 and m_first becomes 1; m_count stays at
    // kCapacity.
    m_first = (m_first + 1) % m_ring.size();
    return slot;
}

BoardLogEntry* BoardLog::Newest()
{
    if (m_count == 0) return nullptr;
    // The newest step sits just before where the next one would go.
    return &m_ring[(m_first + m_count - 1) % m_ring.size()];
}

BoardLogEntry* BoardLog::Current()
{
    // Null while closed or before the open link's first step, so the first write or read after an
    // open never extends an older step.
    if (!m_open || m_added == m_openFirst) return nullptr;
    return Newest();
}

void BoardLog::Changed()
{
    if (m_changed) m_changed();
}

BoardLog* ActiveBoardLog(const LinkContext& link)
{
    // Null when the tap is not a BoardLog, or when there is none.
    return dynamic_cast<BoardLog*>(link.Tap());
}

ScopedBoardLog::ScopedBoardLog(LinkContext& link, BoardLog& log)
    : m_link(link), m_previous(link.SetTap(&log))
{
}

ScopedBoardLog::~ScopedBoardLog()
{
    // Restores the tap saved at construction, so nested scopes must end in reverse order or an
    // outdated tap comes back.
    m_link.SetTap(m_previous);
}
