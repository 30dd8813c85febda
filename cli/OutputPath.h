#pragma once
// An output file is checked before the board is asked for anything: a read-back that takes
// seconds must not end with nowhere to put it.
#include "cli/ScreenFiles.h"

#include <string>

// The kind of screen file path names, and whether its folder can take a new file. False,
// with error set, when either is not so. accepted lists the extensions allowed.
bool CheckOutputPath(const std::string& path, std::initializer_list<ScreenOutput> accepted,
                     ScreenOutput& kind, std::string& error);
