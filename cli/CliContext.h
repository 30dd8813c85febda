#pragma once
// What a run of the command line works with: its output streams and the parts of the
// machine it looks at, so that tests can run it in the process.
#include "platform/link/AttachedBoards.h"
#include "platform/link/LinkContext.h"

#include <functional>
#include <istream>
#include <ostream>
#include <vector>

class SettingsReader;

struct CliContext
{
    CliContext(std::ostream& output, std::ostream& errors) : out(output), err(errors) {}

    std::ostream& out;
    std::ostream& err;
    // Standard input, for a file named "-" (null: the program's own).
    std::istream* in = nullptr;
    // A progress bar is drawn on err only when it is a terminal.
    bool errIsTerminal = false;
    // The boards attached (null: ListAttachedBoards by the board's description).
    std::function<std::vector<AttachedBoard>()> listBoards;
    // The settings to read (null: the user's own, read when first needed).
    const SettingsReader* settings = nullptr;
    // The link object of the run's board (null: one of the run's own). Tests hand in one
    // whose override reaches a simulated board, and see it closed after the run.
    LinkContext* link = nullptr;
};
