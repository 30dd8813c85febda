/*
 * Stores icons in board slots, fetches one back into a FetchedIcon, draws a fetched icon into a
 * frame, and switches a stored icon on or off. An icon header holds four little-endian 16-bit
 * coordinates from byte 2: left, top, right and bottom. A placed icon is 32 pixels square.
 */
#include "board/BoardExchanges.h"

#include "board/BoardLink.h"
#include "board/BoardProtocol.h"
#include "board/CommandSteps.h"
#include "platform/clock/Clock.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kIconReplyBytes = 142;
constexpr int kIconSide = 32;

void PutLittle16(std::uint8_t* at, int value)
{
    // Low byte first: 300 is stored as 0x2C, 0x01.
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int Little16(const std::uint8_t* at)
{
    return at[0] | (at[1] << 8);
}

} // namespace

BoardResult StoreIcon(int slot, const std::uint8_t* file, std::size_t size,
                      std::optional<IconPosition> position, BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    BoardResult result;
    if (size > kIconFileMax) {
        result.text = "Not an icon file";
        events.SetText(BoardText::Status, result.text);
        events.Show();
        return result;
    }
    // A zero-padded copy of the file, so that the header can be rewritten without touching the
    // caller's bytes.
    std::uint8_t icon[kIconFileMax] = {};
    if (size > 0) std::memcpy(icon, file, size);
    if (!command.Open()) return result;
    result.opened = true;
    if (position) {
        PutLittle16(icon + 2, position->x);
        PutLittle16(icon + 4, position->y);
        PutLittle16(icon + 6, position->x + kIconSide);
        PutLittle16(icon + 8, position->y + kIconSide);
    }
    std::uint8_t packet[5 + kIconFileMax] = {};
    packet[0] = PACKET_START;
    // The length counts the five header bytes, the icon and the checksum FramePacket appends.
    packet[1] = static_cast<std::uint8_t>(size + 6);
    packet[2] = CMD_ICON_STORE;
    packet[3] = static_cast<std::uint8_t>(slot & 0xFF);
    packet[4] = 0;
    if (size > 0) std::memcpy(packet + 5, icon, size);
    result.passed =
        link.SendPacket(link.FramePacket(std::span<const std::uint8_t>(packet, size + 5))) ==
        kReplyGood;
    result.text = result.passed ? "Icon download OK" : "Icon download Failed";
    // The icon lands somewhere else than its file says: the user is told where.
    if (result.passed && size > 0 && std::memcmp(icon, file, size) != 0) {
        // Only a given position can change the copy, so position is set whenever this text is
        // built.
        char at[40];
        std::snprintf(at, sizeof at, " at %d, %d", position->x, position->y);
        result.text += at;
    }
    events.SetText(BoardText::Status, result.text);
    events.Show();
    return result;
}

FetchedIcon FetchIcon(int slot, BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    FetchedIcon icon;
    // An earlier outcome in the shared box must not read as this fetch's.
    events.SetText(BoardText::Status, "");
    events.Show();
    if (!command.Open()) return icon;
    icon.opened = true;
    link.WritePacket(link.FramePacket(
        {PACKET_START, 0x06, CMD_ICON_FETCH, static_cast<std::uint8_t>(slot & 0xFF), 0x00}));
    // The board is given 750 ms before up to 101 polls, with no sleep, look for the 142-byte
    // reply.
    CurrentClock().SleepMs(750);
    // A reply that does not echo the fetch is no icon, whatever its length.
    icon.received = link.PollForBytes(kIconReplyBytes, 1 + 100, 0) >= kIconReplyBytes &&
                    link.ReadReply(kIconReplyBytes) == kIconReplyBytes &&
                    link.Reply()[2] == CMD_ICON_FETCH + 1;
    // The parsing below reads the link's reply buffer after this close.
    command.Close();
    if (!icon.received) {
        icon.text = "Icon fetch failed";
        events.SetText(BoardText::Status, icon.text);
        events.Show();
        return icon;
    }

    // The icon header starts after start, length and opcode, so its coordinates sit at reply bytes
    // 5 to 12 and the rows begin at byte 13.
    const std::uint8_t* header = link.Reply() + 3;
    icon.x0 = Little16(header + 2);
    icon.y0 = Little16(header + 4);
    icon.x1 = Little16(header + 6);
    icon.y1 = Little16(header + 8);
    icon.width = icon.x1 - icon.x0;
    icon.height = icon.y1 - icon.y0;
    std::memcpy(icon.rows.data(), link.Reply() + 13, icon.rows.size());
    // An inverted rectangle is as unusable as one that is too large.
    icon.valid =
        icon.width >= 0 && icon.height >= 0 && icon.width <= kIconSide && icon.height <= kIconSide;
    if (!icon.valid) {
        // An invalid rectangle is reported in a message box, not the status box, and leaves passed
        // false.
        events.Message("Invalid Icon Location");
        return icon;
    }
    icon.passed = true;
    return icon;
}

void CopyIconIntoFrame(const FetchedIcon& icon, std::uint8_t* frame)
{
    if (!icon.valid) return;
    // Rows are packed width / 8 bytes apart in the fetched data and land 40 bytes apart in the
    // frame: an icon 32 wide copies 4 bytes per row.
    const int bytesPerRow = icon.width / 8;
    for (int r = 0; r < icon.height; ++r)
        std::memcpy(frame + 40 * r, icon.rows.data() + r * bytesPerRow, bytesPerRow);
}

BoardResult SwitchIcon(int slot, bool on, BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    BoardResult result;
    if (!command.Open()) return result;
    result.opened = true;
    // No text is shown; the caller reports the result.
    result.passed =
        link.SendPacket(link.FramePacket(
            {PACKET_START, 0x0A, CMD_ICON_SHOW, static_cast<std::uint8_t>(slot & 0xFF),
             static_cast<std::uint8_t>(on ? 0x01 : 0x00), 0xFF, 0x00, 0xFF, 0x00})) == kReplyGood;
    return result;
}
