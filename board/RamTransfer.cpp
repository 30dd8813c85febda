/*
 * Runs the display-RAM exchanges with the board: sending an image, reading it back, and asking for
 * the board's CRC of its RAM. Each exchange opens a BoardCommand, marks the result opened, sends
 * framed packets and judges the reply, then writes a status text through the events and returns a
 * result whose flags tell how far it got. Image bytes travel as raw pieces outside the packet
 * framing, once a command packet has announced them.
 */
#include "board/BoardExchanges.h"

#include "board/BoardLink.h"
#include "board/BoardProtocol.h"
#include "board/CommandSteps.h"
#include "board/Crc8.h"
#include "panel/PanelFormats.h"
#include "platform/clock/Clock.h"

#include <cstdio>
#include <cstring>

namespace {

// The queue is emptied byte by byte before a read-back; a device that keeps talking must
// not hold the window for ever, so no more than this is discarded (over three image streams).
constexpr int kDrainLimit = 65536;

// Puts the failure text in the result and on the status line; the result keeps whatever opened and
// announcedCrc were already set.
RamLoadResult LoadFailed(RamLoadResult result, const char* text, BoardEvents& events)
{
    result.text = text;
    events.SetText(BoardText::Status, result.text);
    events.Show();
    return result;
}

RamReadResult ReadFailed(RamReadResult result, BoardEvents& events)
{
    result.text = "Request RAM failed";
    events.SetText(BoardText::Status, result.text);
    events.Show();
    return result;
}

} // namespace

RamLoadResult SendImageToBoard(const std::uint8_t* image, BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    RamLoadResult result;
    if (!command.Open()) return result;
    result.opened = true;

    // A ping that does not come back good stops the load before the board is told to expect an
    // image.
    if (link.SendPacket(link.FramePacket({PACKET_START, 0x04, CMD_PING})) != kReplyGood)
        return LoadFailed(result, "RAM Load Failed Ping", events);

    // The board checks the stream against this CRC-8 of the whole image; it is kept in the result
    // even if the command then fails.
    const std::uint8_t crc = Crc8Of(image, kImageStreamBytes);
    result.announcedCrc = crc;
    if (link.SendPacket(link.FramePacket({PACKET_START, 0x05, CMD_RAM_LOAD, crc})) != kReplyGood)
        return LoadFailed(result, "RAM load Failed (2)", events);

    result.text = "start...";
    events.SetText(BoardText::Status, result.text);
    events.Show();
    events.SetProgressRange(0, kImageStreamBytes - 1);
    // Pieces go straight to the device, unframed; a write that fails or writes fewer bytes than
    // the piece ends the load.
    for (int offset = 0; offset < kImageStreamBytes; offset += kImagePieceBytes) {
        events.SetProgress(offset);
        std::uint8_t piece[kImagePieceBytes];
        std::memcpy(piece, image + offset, sizeof piece);
        DWORD written = 0;
        if (FT_Write(link.Context(), link.Handle(), piece, sizeof piece, &written) != FT_OK ||
            written < sizeof piece)
            return LoadFailed(result, "RAM load Failed (3)", events);
        events.Repaint();
    }
    events.SetProgress(kImageStreamBytes);
    events.Repaint();

    // Only a byte actually read is judged; a read that brings nothing counts as no byte.
    if (link.PollForBytes(1, 1000, 1) < 1 || link.ReadReply(1) < 1)
        return LoadFailed(result, "RAM load Failed (4)", events);
    // Any single byte other than COMPLETION_FAIL counts as success.
    if (link.Reply()[0] == COMPLETION_FAIL)
        return LoadFailed(result, "RAM load Failed (5)", events);

    result.passed = true;
    result.text = "              ";
    events.SetText(BoardText::Status, result.text);
    events.Show();
    return result;
}

RamReadResult ReadImageFromBoard(BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    RamReadResult result;
    if (!command.Open()) return result;
    result.opened = true;

    // Stale bytes are thrown away first so the reply read next belongs to this request: purge,
    // drain byte by byte, then purge whatever arrived meanwhile.
    FT_Purge(link.Context(), link.Handle(), FT_PURGE_RX);
    DWORD waiting = 0;
    for (int drained = 0; drained < kDrainLimit; ++drained) {
        if (FT_GetQueueStatus(link.Context(), link.Handle(), &waiting) != FT_OK || waiting == 0)
            break;
        std::uint8_t discard;
        DWORD read = 0;
        // A read that brings nothing means the queue cannot be emptied this way.
        if (FT_Read(link.Context(), link.Handle(), &discard, 1, &read) != FT_OK || read == 0) break;
    }
    FT_Purge(link.Context(), link.Handle(), FT_PURGE_RX);

    link.WritePacket(link.FramePacket({PACKET_START, 0x04, CMD_REQUEST_RAM}));
    if (link.PollForBytes(4, 1000, 1) < 4) return ReadFailed(result, events);
    // The start, length and echo bytes must have come, and the echo must be the request opcode
    // plus one.
    if (link.ReadReply(4) < 3 || link.Reply()[2] != CMD_REQUEST_RAM + 1)
        return ReadFailed(result, events);

    result.text = "Retrieving...";
    events.SetText(BoardText::Status, result.text);
    events.Show();
    events.SetProgressRange(0, kImageStreamBytes - 1);
    // The image is given only once it has arrived whole: a read-back that breaks off leaves
    // whatever the window made of an earlier one as it was.
    WireImage received;
    for (int offset = 0; offset < kImageStreamBytes; offset += kImagePieceBytes) {
        events.SetProgress(offset);
        // Each piece waits until all its bytes are queued; fewer than a piece ends the read-back.
        if (link.PollForBytes(kImagePieceBytes, 1000, 1) < kImagePieceBytes)
            return ReadFailed(result, events);
        DWORD read = 0;
        FT_Read(link.Context(), link.Handle(), received.data() + offset, kImagePieceBytes, &read);
        if (read < kImagePieceBytes) return ReadFailed(result, events);
    }

    command.Close();
    result.image = received;
    result.passed = true;
    result.text = "";
    events.SetText(BoardText::Status, result.text);
    events.SetProgress(kImageStreamBytes);
    events.Show();
    events.Repaint();
    return result;
}

RamCrcResult RequestRamCrc(BoardEvents& events)
{
    // Reports go to the RAM CRC field, which is blanked before asking so an old value does not
    // stay showing.
    BoardCommand command(events, BoardText::RamCrc);
    BoardLink& link = command.Link();
    RamCrcResult result;
    if (!command.Open()) return result;
    result.opened = true;
    events.SetText(BoardText::RamCrc, " ");
    events.Show();
    if (link.SendPacket(link.FramePacket({PACKET_START, 0x04, CMD_RAM_CRC})) != kReplyGood) {
        result.text = "RAM CRC request failed";
    } else {
        // The CRC is the first data byte, after start, length and echo.
        result.crc = link.Reply()[3];
        result.text = RamCrcText(*result.crc);
        result.passed = true;
    }
    events.SetText(BoardText::RamCrc, result.text);
    events.Show();
    return result;
}

std::string RamCrcText(std::uint8_t crc)
{
    char text[16];
    // No padding: 0x0A gives "0xA".
    std::snprintf(text, sizeof text, "0x%X", crc);
    return text;
}

std::string CrcMismatchText(std::uint8_t gui, std::uint8_t target)
{
    char text[40];
    // Two digits each: 0x0A against 0xF3 gives "GUI = 0A, Target = F3".
    std::snprintf(text, sizeof text, "GUI = %02X, Target = %02X", gui, target);
    return text;
}
