// "boards": the boards attached, as auto finds them; "ping": the board's version; "crc": the
// board's CRC of its display RAM.
#include "board/BoardExchanges.h"
#include "cli/BoardAccess.h"
#include "cli/CliNumbers.h"
#include "cli/Commands.h"

int RunBoards(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(0, 0, values)) return run.report.Exit();
    const std::vector<AttachedBoard> boards =
        run.context.listBoards ? run.context.listBoards() : ListAttachedBoards(kBoardDescription);
    std::vector<std::string> listed;
    for (const AttachedBoard& board : boards) {
        run.report.Line(AttachedBoardLine(board));
        listed.push_back(AttachedBoardJson(board));
    }
    run.report.Data().AddRaw("boards", JsonArray(listed));
    return kExitOk;
}

int RunPing(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(0, 0, values)) return run.report.Exit();
    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    const BoardResult result = PingBoard(events);
    run.report.Status(result.text);
    if (const int code = board.Judge(result, events)) return code;
    // The status is "v" and the version the board gave.
    run.report.Data().Add("version", result.text.substr(1));
    run.report.Line(result.text);
    return kExitOk;
}

int RunCrc(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(0, 0, values)) return run.report.Exit();
    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    const RamCrcResult result = RequestRamCrc(events);
    run.report.Status(result.text);
    if (const int code = board.Judge(result, events)) return code;
    const int crc = result.crc.value_or(0);
    run.report.Data().Add("crc", crc);
    // As send and read print a CRC.
    run.report.Line(HexByteText(crc));
    return kExitOk;
}
