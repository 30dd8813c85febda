#pragma once
// render's composition of a screen whose items have names for messages, and its batch: one
// output a row of data (--csv), each row's values filling the design's variables and the
// output's name.
#include "cli/ClipReport.h"
#include "cli/CommandRun.h"
#include "cli/CsvRows.h"
#include "cli/DesignInput.h"
#include "screen/RenderScreen.h"

#include <optional>
#include <string>
#include <vector>

// A screen with how messages (names) and --json (kinds) call each of its items.
struct NamedScreen
{
    Screen screen;
    std::vector<std::string> names;
    std::vector<std::string> kinds;
};

enum class Composed
{
    Drawn,
    NotDrawn, // an item cannot be drawn (no symbol of its data, ...)
    Cut,      // under --strict, the panel's edge cuts an item
};

// Composes the screen and says what became of each item (ClipReport), after what became of
// base (a --base file drawn beneath) when there is one; reported then holds base and the
// items. The report's errors say what was not drawn, or cut under strict.
Composed ComposeNamed(const NamedScreen& named, bool strict, CliReport& report,
                      ScreenRender& render, std::vector<ReportedLayer>& reported,
                      const std::optional<ReportedLayer>& base = std::nullopt);

struct RowsRequest
{
    std::string rows; // the CSV file, "-" for standard input
    std::string out;  // the output's name, with {name} variables
    VariableValues sets;
    bool strict = false;
    bool stopOnError = false;
};

// "row 3 (line 4)": a row of a table as messages name it.
std::string RowName(std::size_t row, std::size_t line);

// Reads the table of rows (--csv; "-" standard input) for design and checks, before anything is
// written or sent, that every variable of the design has a column or a --set, and none both.
// False when not, with the run's report ended (kExitUsage) saying why.
bool ReadDesignRows(CommandRun& run, const Screen& design, const std::string& rows,
                    const VariableValues& sets, CsvRows& table);

// A row's values: the --set ones and the row's fields by column.
VariableValues RowValues(const CsvRows& table, std::size_t row, const VariableValues& sets);

// Renders the design once a row. Everything that would stop the batch (a table that cannot be
// read, a variable or a name without a column, two rows writing one file) is found before any
// file is written (kExitUsage); a failed row is told and the others go on unless stopOnError
// (kExitBoardFailed at the end). --json prints one line a row.
int RenderRows(CommandRun& run, const NamedScreen& design, const RowsRequest& request);
