#pragma once
// What render and send take to make a screen of a design: the design file, and the values
// of its variables given with --set NAME=VALUE.
#include "cli/ScreenFiles.h"
#include "screen/Screen.h"

#include <functional>
#include <map>
#include <string>

using VariableValues = std::map<std::string, std::string, std::less<>>;

// Reads the design at path ("-": standard input). False, with error set (the file's name,
// then the item and field at fault), when it cannot be read or is not a valid design.
bool ReadDesignFile(const std::string& path, const FileSource& source, Screen& screen,
                    std::string& error);

// Takes the value of --set, NAME=VALUE, into values. False, with error set, for a value
// without '=', a name that is no variable's name, or a name given twice.
bool TakeSetting(const std::string& word, VariableValues& values, std::string& error);

// The screen with its templates filled from values. False, with error set (the design's
// name, the item, the field and the variable), when a variable has no value.
bool FillDesign(const Screen& design, const VariableValues& values, const std::string& shown,
                Screen& filled, std::string& error);
