// "clear", "update global|local", "ee2ram PAGE" and "ram2ee PAGE": the panel refreshed from
// display RAM, and display RAM copied from and to the EEPROM pages 1 to 3.
#include "cli/BoardAccess.h"
#include "cli/CliNumbers.h"
#include "cli/Commands.h"

namespace {

using Exchange = BoardResult (*)(BoardEvents&);

// One exchange whose status text is the whole result.
int RunExchange(CommandRun& run, Exchange exchange)
{
    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    const BoardResult result = exchange(events);
    run.report.Status(result.text);
    if (const int code = board.Judge(result, events)) return code;
    run.report.Line(result.text);
    return kExitOk;
}

using PageExchange = BoardResult (*)(int, BoardEvents&);

int RunPageCopy(CommandRun& run, PageExchange exchange)
{
    std::vector<std::string> values;
    if (!run.TakeValues(1, 1, values)) return run.report.Exit();
    int page = 0;
    if (!ParseIntIn(values[0], 1, 3, page))
        return run.report.Usage(run.report.Command() + ": PAGE is 1, 2 or 3, not '" + values[0] +
                                "'");
    run.report.Data().Add("page", page);
    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    // The window's "Page 1" to "Page 3" are the board's pages 0 to 2.
    const BoardResult result = exchange(page - 1, events);
    run.report.Status(result.text);
    if (const int code = board.Judge(result, events)) return code;
    run.report.Line(result.text);
    return kExitOk;
}

} // namespace

int RunClear(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(0, 0, values)) return run.report.Exit();
    return RunExchange(run, ClearDisplay);
}

int RunUpdate(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(1, 1, values)) return run.report.Exit();
    if (values[0] != "global" && values[0] != "local")
        return run.report.Usage("update takes global or local, not '" + values[0] + "'");
    run.report.Data().Add("kind", values[0]);
    return RunExchange(run, values[0] == "global" ? GlobalUpdate : LocalUpdate);
}

int RunEeToRam(CommandRun& run)
{
    return RunPageCopy(run, CopyEepromToRam);
}

int RunRamToEe(CommandRun& run)
{
    return RunPageCopy(run, CopyRamToEeprom);
}
