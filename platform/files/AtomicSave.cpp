/*
 * Saves by writing to a fresh hidden file beside the target, flushing it, then renaming it over
 * the target, so the old file stays whole until the new one is complete. A symbolic link is
 * followed first, so the link keeps pointing at the replaced file, and the replaced file's
 * permission bits are copied to the new one. A failure at any step unlinks the temporary file and
 * reports a reason built from errno.
 */
#include "platform/files/AtomicSave.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

std::string FolderOf(const std::string& path)
{
    // "docs/a.zel" gives "docs", "/a.zel" gives "/", and a bare "a.zel" gives ".".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save to path replaces: through a symbolic link, its target.
std::string ResolveTarget(const std::string& path)
{
    struct stat st
    {
    };
    // Only a link is resolved; a missing path or a plain file is saved to as named, and a link
    // realpath cannot resolve is replaced itself.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, int& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        // A write that takes nothing would loop forever, so it is reported as a full disk.
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a new file beside target with the usual permissions (the process's umask applies)
// and returns its descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& name)
{
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Named for the process and the attempt, as "docs/.a.zel.saving-4242-0"; O_EXCL makes a
        // name already taken fail with EEXIST so the next attempt is tried, while any other error
        // ends the search.
        name = folder + "/." + base + ".saving-" + std::to_string(::getpid()) + "-" +
               std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

SaveResult SaveFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    SaveResult result;
    if (path.empty()) {
        result.error = Reason("No file name", ENOENT);
        return result;
    }
    const std::string target = ResolveTarget(path);

    struct stat existing
    {
    };
    // A missing target is a new file: there is no mode to copy, and the umask applies.
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) {
        result.error = Reason("Cannot replace", EISDIR);
        return result;
    }

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        result.error = Reason("Cannot create a file in the folder", errno);
        return result;
    }

    int error = 0;
    bool ok = WriteAll(fd, bytes, error);
    // The replacement keeps the access rights of the document it replaces.
    if (ok && replacing && ::fchmod(fd, existing.st_mode & 0777) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // Close is checked as well, since a write error may show only there; its error counts only
    // when nothing failed before it.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    // A rename within one folder replaces the target in one step: a reader sees the old file or
    // the new one, never part of either.
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        result.error = Reason("Cannot write the file", error);
        return result;
    }

    // Make the rename itself durable; the file is saved even if this fails.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    result.ok = true;
    return result;
}
