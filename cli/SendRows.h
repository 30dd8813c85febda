#pragma once
// send --design FILE --csv ROWS: each row of the table filled into the design, composed as
// render composes it and sent as send sends one screen, to one board or to several served at
// once.
//
// The boards are those named by repeated --serial (each with the one --link, or the default
// link) or by repeated --link; with neither repeated, the one board the options choose. The
// rows are dealt to them in turn (row 1 to the first board, row 2 to the second, ...), unless
// the table has a column "board": then each row goes to the board its field names, the text
// given with --serial or --link. The options list the boards; the column picks among them, and
// a row naming a board not listed (or none) is refused before anything is sent. The column is
// a variable like the others ({board}).
//
// Each board is served by a thread of its own with a link object of its own (its lock, its log
// and its handles), its rows in their order. A row that fails (a value that makes no symbol,
// an item cut by the panel's edge under --strict, a board that does not answer or is gone) is
// told and the others go on, unless --stop-on-error: then no row starts after it, and rows
// under way on the other boards finish. --json prints one line a row as it ends.
#include "cli/CommandRun.h"
#include "cli/DesignInput.h"
#include "cli/RenderRows.h"

#include <optional>
#include <string>

struct SendRowsRequest
{
    std::string rows;   // the CSV file, "-" for standard input
    std::string design; // the design as messages name it
    VariableValues sets;
    std::optional<std::string> update; // "global", "local" or none
    bool strict = false;
    bool stopOnError = false;
};

// Everything that would stop the run (a table that cannot be read, a variable without a
// column, a row for a board not listed, a board that cannot be chosen) is found before
// anything is sent (kExitUsage). Then kExitOk when every row was sent, kExitBoardFailed when
// any failed, or the signal's code after Ctrl+C, SIGTERM or SIGHUP.
int SendRows(CommandRun& run, const NamedScreen& design, const SendRowsRequest& request);
