#pragma once
// The help of one command, as "quillon-cli COMMAND --help" and "quillon-cli help COMMAND"
// print it.
#include <string_view>

// The command's help text; null for a name that is no command.
const char* CommandHelpText(std::string_view command);
