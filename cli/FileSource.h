#pragma once
#include "cli/StandardFiles.h"

#include <optional>
#include <string>

// Where the files named on the command line are read from and written to.
struct FileSource
{
    StandardFiles& standard;
    std::optional<std::string> format; // --format
};
