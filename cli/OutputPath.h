#pragma once
// An output file is checked before the board is asked for anything: a read-back that takes
// seconds must not end with nowhere to put it.
#include "cli/CommandRun.h"
#include "cli/ScreenFiles.h"

#include <initializer_list>
#include <optional>
#include <string>

// The kind of screen file path names (by its ending, else by --format; "-" is standard
// output and needs --format), and whether its folder can take a new file. False, with error
// set, when either is not so, or when --json would share standard output with the file.
// accepted lists the kinds allowed.
bool CheckOutputPath(const std::string& path, std::initializer_list<ScreenOutput> accepted,
                     const GlobalOptions& options, ScreenOutput& kind, std::string& error);

// Saves the screen as SaveScreen does. kExitOk, or the exit code with the report's message:
// kExitUsage for a file that cannot be written, kExitBoardFailed for standard output that
// does not take it (a full disk, a closed pipe).
int SaveOutput(CommandRun& run, const std::string& path, ScreenOutput kind,
               const PanelFrame& screen, const std::optional<Rect>& part = std::nullopt);
