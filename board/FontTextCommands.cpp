/*
 * Writes the font glyph by glyph and sends text to a board position. WriteFont opens and closes
 * the link once per glyph and reports each written character. SendTextUpdate frames the
 * coordinates and text and waits for the echo.
 */
#include "board/BoardExchanges.h"

#include "board/BoardLink.h"
#include "board/BoardProtocol.h"
#include "board/CommandSteps.h"

#include <array>
#include <cstdio>
#include <cstring>

BoardResult WriteFont(const FontGlyphs& glyphs, BoardEvents& events)
{
    // Index, 96 glyph bytes and 32 zero bytes of padding after the opcode.
    constexpr int kGlyphPacketBytes = 133;

    BoardCommand command(events, BoardText::FontStatus);

    BoardLink& link = command.Link();
    BoardResult result;
    events.Show();
    bool failed = false;
    for (int i = 0; i < kFontGlyphCount; ++i) {
        // A failed open stops the whole write, leaving the last glyph's text in the result with
        // passed false.
        if (!command.Open()) return result;
        result.opened = true;
        // 132 bytes, framed to 133 with the checksum: start, length, opcode, the index at byte 3,
        // the glyph from byte 4, and zeros from byte 100 to the end.
        std::array<std::uint8_t, kGlyphPacketBytes - 1> packet{};
        packet[0] = PACKET_START;
        packet[1] = kGlyphPacketBytes;
        packet[2] = CMD_FONT_GLYPH;
        packet[3] = static_cast<std::uint8_t>(i);
        std::memcpy(packet.data() + 4, glyphs[i].data(), kGlyphBytes);
        link.FramePacket(packet);
        if (link.SendPacket(kGlyphPacketBytes) != kReplyGood) {
            // The link stays open; it is closed after the loop.
            failed = true;
            result.text = "Font write failed";
            events.SetText(BoardText::FontStatus, result.text);
            break;
        }
        char text[32];
        // Glyph i is character i + 32, so glyph 0 is a space and glyph 33 is A.
        std::snprintf(text, sizeof text, "%c Written to target.", i + 32);
        result.text = text;
        events.SetText(BoardText::FontStatus, result.text);
        events.Show();
        command.Close();
    }
    result.passed = !failed;
    result.text = failed ? "Font write failed" : "Pass";
    events.SetText(BoardText::FontStatus, result.text);
    events.Show();
    return result;
}

BoardResult SendTextUpdate(int x, int y, const std::string& text, BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    BoardResult result;
    const std::size_t length = text.size();
    if (length > kMaxTextBytes) {
        // The packet's length byte cannot count more; nothing is sent.
        result.text = "Text too long";
        events.SetText(BoardText::Status, result.text);
        events.Show();
        return result;
    }
    if (!command.Open()) return result;
    result.opened = true;
    std::array<std::uint8_t, 7 + kMaxTextBytes> packet{};
    packet[0] = PACKET_START;
    // The length counts the seven header bytes, the text and the checksum: five characters give
    // 13.
    packet[1] = static_cast<std::uint8_t>(length + 8);
    packet[2] = CMD_TEXT_UPDATE;
    // Coordinates go high byte first; only their low 16 bits are sent.
    packet[3] = static_cast<std::uint8_t>((x >> 8) & 0xFF);
    packet[4] = static_cast<std::uint8_t>(x & 0xFF);
    packet[5] = static_cast<std::uint8_t>((y >> 8) & 0xFF);
    packet[6] = static_cast<std::uint8_t>(y & 0xFF);
    std::memcpy(packet.data() + 7, text.data(), length);
    link.WritePacket(link.FramePacket(std::span(packet.data(), length + 7)));

    // Up to 100000 polls with no sleep wait for the 4-byte reply; three bytes read are enough to
    // judge the echo.
    if (link.PollForBytes(4, 100000, 0) < 4 || link.ReadReply(4) < 3 ||
        link.Reply()[2] != CMD_TEXT_UPDATE + 1) {
        result.text = "Text write failed";
    } else {
        // A blank line clears an earlier failure from the status box.
        result.text = "                ";
        result.passed = true;
    }
    events.SetText(BoardText::Status, result.text);
    events.Show();
    return result;
}
