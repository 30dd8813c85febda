#pragma once
// The commands of quillon-cli, one function each. A command reads its words from the run,
// checks every input, and only then reaches the board; it fills the run's report and
// returns the exit code.
#include "cli/CommandRun.h"

#include <string_view>

int RunBoards(CommandRun& run);
int RunPing(CommandRun& run);
int RunCrc(CommandRun& run);
int RunClear(CommandRun& run);
int RunUpdate(CommandRun& run);
int RunEeToRam(CommandRun& run);
int RunRamToEe(CommandRun& run);
int RunVcom(CommandRun& run);
int RunPmic(CommandRun& run);
int RunBacklight(CommandRun& run);
int RunText(CommandRun& run);

// The picture module's commands (cli/CliPictures.h): the program reaches them through its
// table.
int RunSend(CommandRun& run);
int RunRead(CommandRun& run);
int RunFont(CommandRun& run);
int RunIcon(CommandRun& run);
int RunRender(CommandRun& run);

using CommandFunction = int (*)(CommandRun&);
// The command of that name; null for none.
CommandFunction FindCommand(std::string_view name);
