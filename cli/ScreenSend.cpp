/*
 * Sends a frame to a board and checks it. The frame is converted to the wire layout and loaded
 * with progress, the board's RAM CRC is asked and compared with the CRC the load announced, and
 * only then is a global or local update run. Each step's exit code comes from board.Judge, and an
 * interrupt between steps stops with the report saying how far it got.
 */
#include "cli/ScreenSend.h"

#include "board/BoardExchanges.h"
#include "cli/CliNumbers.h"
#include "panel/EinkBitMap.h"

int AskRamCrc(BoardAccess& board, CliReport& report, RamCrcResult& result)
{
    CliBoardEvents events(board.Link());
    result = RequestRamCrc(events);
    const int code = board.Judge(result, events);
    if (code != kExitOk) report.Status(result.text);
    return code;
}

int AskRamCrc(BoardAccess& board, CliReport& report, int& crc)
{
    RamCrcResult result;
    const int code = AskRamCrc(board, report, result);
    // A missing CRC in an otherwise successful answer reads as 0.
    if (code == kExitOk) crc = result.crc.value_or(0);
    return code;
}

int SendScreen(BoardAccess& board, CliReport& report, const PanelFrame& screen,
               const std::optional<std::string>& update, const std::string& shown, ProgressBar* bar)
{
    board.ReportTo(report);
    // As "Send Display to Target" sends the canvas: the frame through the panel bitmap's
    // conversion to the wire layout.
    EinkBitMap panel;
    panel.m_panelFrame = screen;
    panel.ConvertFrameToWire();
    CliBoardEvents events(board.Link(), bar);
    const RamLoadResult sent = SendImageToBoard(panel.m_wireImage.data(), events);
    if (bar) bar->Clear();
    report.Status(sent.text);
    if (sent.announcedCrc) report.Data().Add("crc", static_cast<int>(*sent.announcedCrc));
    // The interrupt is checked here only when the load passed, so an interrupted failed load goes
    // on to Judge instead.
    if (sent.passed &&
        board.StopAfterInterrupt("the image was sent whole; its CRC was not checked"))
        return report.Exit();
    if (const int code = board.Judge(sent, events)) return code;

    int boardCrc = 0;
    if (const int code = AskRamCrc(board, report, boardCrc)) return code;
    report.Data().Add("boardCrc", boardCrc);
    // The comparison uses the CRC the load announced, or 0 when none was announced. Both values
    // are shown as single bytes.
    const int crc = sent.announcedCrc.value_or(0);
    if (boardCrc != crc)
        return report.Fail(kExitBoardFailed,
                           "send: the board's RAM differs from the image sent: " +
                               CrcMismatchText(static_cast<std::uint8_t>(crc),
                                               static_cast<std::uint8_t>(boardCrc)));
    report.Line("sent " + shown + ": CRC " + HexByteText(crc) + ", the board's RAM CRC matches");

    if (!update) return kExitOk;
    if (board.StopAfterInterrupt("the image was sent and checked; the panel was not updated"))
        return report.Exit();
    CliBoardEvents updateEvents(board.Link());
    const BoardResult updated =
        *update == "global" ? GlobalUpdate(updateEvents) : LocalUpdate(updateEvents);
    report.Data().Add(
        "update",
        JsonObject().Add("kind", *update).Add("ok", updated.passed).Add("status", updated.text));
    if (const int code = board.Judge(updated, updateEvents)) return code;
    report.Line(*update + " update: " + updated.text);
    return kExitOk;
}
