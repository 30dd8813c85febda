#pragma once
// Reading a small file whole. Documents and raw panel files are at most a few tens of
// kilobytes; anything longer is refused before a byte of it is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How an attempt to read or load a file ended.
enum class LoadStatus
{
    Loaded,
    Missing,    // no such file
    Unreadable, // exists but is no regular file, or cannot be opened or read
    TooLong,    // longer than the reader takes
    BadFormat,  // read, but not a file of the expected kind
};

struct FileBytes
{
    LoadStatus status = LoadStatus::Missing;
    std::size_t size = 0;            // the file's length (also when it is too long)
    std::vector<std::uint8_t> bytes; // its content when Loaded
};

// Reads the regular file at path when it holds at most maxBytes bytes.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes);
