#pragma once
// The files a batch writes: each written under a temporary name in its folder and renamed
// over its own name once whole, so that no reader ever sees half a file and a failed write
// costs no file that was there. They are not flushed to disk one by one (a thousand labels
// would wait a thousand times for the disk); Sync flushes them all at the end.
#include "platform/files/AtomicSave.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

class BatchFiles
{
public:
    // Writes bytes to path (through a symbolic link, to the file it names). Several threads
    // may save at once.
    SaveResult Save(const std::string& path, std::span<const std::uint8_t> bytes);

    // Flushes what was written to disk, once for each folder written into. False, with error
    // set, when that failed.
    bool Sync(std::string& error);

private:
    std::mutex m_mutex;
    std::vector<std::string> m_folders;
};
