#pragma once
// Keeps what a real board keeps over a power cycle (EEPROM pages, font, icon slots) in a
// file, so that the board served by quillon-board-sim remembers them across runs.
#include "boardsim/SimMemory.h"

#include <string>

// Writes the stored memories to path (through a temporary file, so that a crash never leaves
// half a file). False when it could not be written.
bool SaveSimState(const SimMemory& memory, const std::string& path);

// Reads them back. False, with memory untouched, when the file is missing or not a state file.
bool LoadSimState(SimMemory& memory, const std::string& path);
