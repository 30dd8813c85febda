#pragma once
// quillon-cli as a function: the words after the program's name in, the exit code out, the
// results and errors written to the context's streams.
#include "cli/CliContext.h"

#include <string>
#include <vector>

int RunCli(const std::vector<std::string>& words, CliContext& context);

// The text of --help.
const char* CliUsageText();
