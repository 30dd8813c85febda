/*
 * Runs the one-packet display requests, the ping and the page copies between display RAM and
 * EEPROM. Each opens a BoardCommand, sends a framed packet, and judges the echo and any completion
 * byte. It then writes the outcome to one result box and returns it; opened tells whether the link
 * was reached.
 */
#include "board/BoardExchanges.h"

#include "board/BoardLink.h"
#include "board/BoardProtocol.h"
#include "board/CommandSteps.h"
#include "platform/clock/Clock.h"

#include <string>

namespace {

// Serves clear, global update and local update alike: the box given is also where a busy board is
// reported. Nothing is blanked until the link is open, so a failed open leaves the box's old text.
BoardResult DisplayRequest(std::uint8_t opcode, BoardText field, const char* pass, const char* fail,
                           BoardEvents& events)
{
    BoardCommand command(events, field);
    BoardLink& link = command.Link();
    BoardResult result;
    if (!command.Open()) return result;
    result.opened = true;
    events.SetText(field, " ");
    events.Show();
    // The packet is start, length 4 and opcode; the fourth byte is the checksum FramePacket adds.
    result.passed = link.SendPacket(link.FramePacket({PACKET_START, 0x04, opcode})) == kReplyGood;
    result.text = result.passed ? pass : fail;
    events.SetText(field, result.text);
    events.Show();
    return result;
}

// Pages 0 to 2 name EEPROM pages 1 to 3. An out-of-range page returns before the link is opened,
// with no text shown.
bool ValidPage(int page)
{
    return page >= 0 && page <= 2;
}

} // namespace

BoardResult PingBoard(BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    BoardResult result;
    // Unlike the display requests, the box is blanked before opening, and a failed open that is
    // not a busy board shows Fail.
    events.SetText(BoardText::Status, " ");
    events.Show();
    if (!command.Open()) {
        if (command.Busy()) return result;
        result.text = "Fail";
        events.SetText(BoardText::Status, result.text);
        events.Show();
        return result;
    }
    result.opened = true;

    constexpr DWORD kReplyBytes = 9;
    link.WritePacket(link.FramePacket({PACKET_START, 0x04, CMD_PING}));
    // Up to 100001 queue polls with no sleep between them; the count found is not used, since the
    // read itself is judged.
    link.PollForBytes(kReplyBytes, 1 + 100000, 0);
    // The reply is read whatever the count; only the bytes that arrived are judged, so a
    // missing reply never passes on what an earlier one left in the buffer.
    const DWORD got = link.ReadReply(kReplyBytes);
    if (got < 3 || link.Reply()[2] != CMD_PING + 1) {
        result.text = "Ping failed";
    } else {
        // The length byte less start, length, opcode and checksum gives the version length. A
        // length of 9 gives 5 characters from bytes 3 to 7, cut short by a zero byte or a short
        // read.
        int n = link.Reply()[1] - 4;
        if (n > 5) n = 5;
        if (n > static_cast<int>(got) - 3) n = static_cast<int>(got) - 3;
        std::string version;
        for (int i = 0; i < n && link.Reply()[3 + i] != 0; ++i)
            version.push_back(static_cast<char>(link.Reply()[3 + i]));
        result.text = "v" + version;
        result.passed = true;
    }
    events.SetText(BoardText::Status, result.text);
    events.Show();
    return result;
}

BoardResult ClearDisplay(BoardEvents& events)
{
    return DisplayRequest(CMD_CLEAR, BoardText::ClearStatus, "CLS pass.", "CLS request failed",
                          events);
}

BoardResult GlobalUpdate(BoardEvents& events)
{
    return DisplayRequest(CMD_GLOBAL_UPDATE, BoardText::GlobalUpdateStatus, "Display pass.",
                          "Display request failed", events);
}

BoardResult LocalUpdate(BoardEvents& events)
{
    return DisplayRequest(CMD_LOCAL_UPDATE, BoardText::LocalUpdateStatus, "Display pass.",
                          "Display request failed", events);
}

BoardResult CopyEepromToRam(int page, BoardEvents& events)
{
    BoardCommand command(events, BoardText::PageStatus);
    BoardLink& link = command.Link();
    BoardResult result;
    if (!ValidPage(page)) return result;
    if (!command.Open()) return result;
    result.opened = true;
    events.SetText(BoardText::PageStatus, "Copying data...");
    events.Show();
    const auto opcode = static_cast<std::uint8_t>(CMD_EE_TO_RAM + 2 * page);
    // An echo other than good ends the copy as no reply. Otherwise two polls one second apart
    // bound the wait for the completion byte to about two seconds, and the byte is read only once
    // one is waiting.
    if (link.SendPacket(link.FramePacket({PACKET_START, 0x04, opcode})) != kReplyGood) {
        result.text = "EE>RAM failed, No reply.";
    } else {
        // The echo only says the copy started; the completion byte says how it ended, judged
        // as for the copy the other way.
        if (link.PollForBytes(1, 2, 1000) < 1 || link.ReadReply(1) < 1)
            result.text = "EE>RAM Failed(3)";
        else if (link.Reply()[0] == COMPLETION_FAIL)
            result.text = "EE>RAM Failed(2)";
        else {
            result.text = "EE>RAM Passed";
            result.passed = true;
        }
    }
    events.SetText(BoardText::PageStatus, result.text);
    events.Show();
    return result;
}

BoardResult CopyRamToEeprom(int page, BoardEvents& events)
{
    // The board writes 19200 bytes into its EEPROM; after the first second the completion
    // byte is awaited this many times a millisecond apart before the copy counts as failed.
    constexpr long kCompletionPolls = 5000;

    BoardCommand command(events, BoardText::PageStatus);

    BoardLink& link = command.Link();
    BoardResult result;
    if (!ValidPage(page)) return result;
    if (!command.Open()) return result;
    result.opened = true;
    events.SetText(BoardText::PageStatus, "Copying data...");
    events.Show();
    const auto opcode = static_cast<std::uint8_t>(CMD_RAM_TO_EE + 2 * page);
    if (link.SendPacket(link.FramePacket({PACKET_START, 0x04, opcode})) != kReplyGood) {
        result.text = "RAM>EE failed(1)";
    } else {
        // The first second passes without polling, then 5000 polls a millisecond apart follow:
        // about six seconds in all before Failed(3).
        CurrentClock().SleepMs(1000);
        if (link.PollForBytes(1, kCompletionPolls, 1) < 1 || link.ReadReply(1) < 1)
            result.text = "RAM>EE Failed(3)";
        else if (link.Reply()[0] == COMPLETION_FAIL)
            result.text = "RAM>EE Failed(2)";
        else {
            result.text = "RAM>EE Passed";
            result.passed = true;
        }
    }
    events.SetText(BoardText::PageStatus, result.text);
    events.Show();
    return result;
}
