/*
 * Saves each file by writing a new temporary file in the target's folder and renaming it over the
 * target. Each folder where a save succeeded is recorded, so that Sync can flush those file
 * systems once at the end. Save resolves a symbolic link first, so the rename replaces the file
 * the link names rather than the link.
 */
#include "cli/BatchFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Reason(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

} // namespace

SaveResult BatchFiles::Save(const std::string& path, std::span<const std::uint8_t> bytes)
{
    SaveResult result;
    std::string target = path;
    struct stat st
    {
    };
    // If realpath fails, as for a dangling link, target stays the link path and the rename
    // replaces the link itself.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved)) target = resolved;
    }
    // st now holds the target's mode, which the later fchmod copies.
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (replacing && S_ISDIR(st.st_mode)) {
        result.error = "cannot save " + path + ": " + Reason("Cannot replace", EISDIR);
        return result;
    }
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary;
    int fd = -1;
    // O_EXCL keeps two saves, even threads of one process, from sharing a name. EEXIST tries the
    // next number, and any other error stops at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/." + base + ".saving-" + std::to_string(::getpid()) + "-" +
                    std::to_string(attempt);
        // The process umask still trims 0666 for a new file.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.error =
            "cannot save " + path + ": " + Reason("Cannot create a file in the folder", errno);
        return result;
    }
    int error = 0;
    std::size_t done = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 would otherwise loop forever, so it counts as ENOSPC.
        if (n <= 0)
            error = n < 0 ? errno : ENOSPC;
        else
            done += static_cast<std::size_t>(n);
    }
    // The replacement keeps the access rights of the file it replaces.
    if (error == 0 && replacing && ::fchmod(fd, st.st_mode & 0777) != 0) error = errno;
    // A failing close fails the save, because written data can be lost there.
    if (::close(fd) != 0 && error == 0) error = errno;
    // The temporary file is in the same folder as the target, so the rename replaces the target in
    // one step.
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        result.error = "cannot save " + path + ": " + Reason("Cannot write the file", error);
        return result;
    }
    // Only the folder list is guarded; the writes themselves run unlocked side by side.
    const std::lock_guard lock(m_mutex);
    if (std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end())
        m_folders.push_back(folder);
    result.ok = true;
    return result;
}

bool BatchFiles::Sync(std::string& error)
{
    // m_folders is read without m_mutex, so no Save may run alongside Sync.
    for (const std::string& folder : m_folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The files' data and the renames in the folder, on the whole file system at once.
        if (fd < 0 || ::syncfs(fd) != 0) {
            // errno still holds the open or syncfs error here, because close comes afterwards.
            // Sync stops at the first folder that fails.
            error = Reason(("cannot flush the files written into " + folder).c_str(), errno);
            if (fd >= 0) ::close(fd);
            return false;
        }
        ::close(fd);
    }
    return true;
}
