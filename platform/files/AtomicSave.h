#pragma once
// Saving a file so that a failed save never costs the file that was there: the content goes
// to a new file in the same folder, which replaces the old one only once it has been written
// and flushed completely.
#include <cstdint>
#include <span>
#include <string>

struct SaveResult
{
    bool ok = false;
    std::string error; // why it failed, for the user; empty when it worked
};

// Writes bytes to path. A path naming a symbolic link saves to the file the link points
// to, as writing through the link would. On failure the file at path is untouched and
// nothing is left behind.
SaveResult SaveFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
