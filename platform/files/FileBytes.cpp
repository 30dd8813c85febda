#include "platform/files/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor however the read ends.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes)
{
    FileBytes result;
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0) {
        result.status =
            errno == ENOENT || errno == ENOTDIR ? LoadStatus::Missing : LoadStatus::Unreadable;
        return result;
    }
    // A folder, a device or a pipe is never a picture file; reading one could block.
    if (!S_ISREG(st.st_mode)) {
        result.status = LoadStatus::Unreadable;
        return result;
    }
    result.size = static_cast<std::size_t>(st.st_size);
    if (result.size > maxBytes) {
        result.status = LoadStatus::TooLong;
        return result;
    }

    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        result.status = LoadStatus::Unreadable;
        return result;
    }
    // The file may have changed since it was looked at: read until its end, one byte more
    // than allowed at most, and judge what was actually read.
    // Room for the size it had and one byte more (so that growth shows), more as needed:
    // never the whole allowance up front, which would be filled and touched for nothing.
    result.bytes.resize(std::min(result.size, maxBytes) + 1);
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        const ssize_t n = ::read(fd.Get(), result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.bytes.clear();
            result.status = LoadStatus::Unreadable;
            return result;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got == result.bytes.size() && got <= maxBytes)
            result.bytes.resize(std::min(got * 2, maxBytes + 1));
    }
    result.size = got;
    if (got > maxBytes) {
        result.bytes.clear();
        result.status = LoadStatus::TooLong;
        return result;
    }
    result.bytes.resize(got);
    result.status = LoadStatus::Loaded;
    return result;
}
