/*
 * Maintains the symbolic link at a fixed path, using lstat so that the link itself is inspected
 * rather than its target.
 */
#include "boardsim/SimLinkName.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Nothing there, or a symbolic link.
bool FreeOrLink(const std::string& path)
{
    struct stat st
    {
    };
    // A failed lstat counts as free only when the path does not exist; any other error makes the
    // path unusable.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISLNK(st.st_mode);
}

} // namespace

bool SimLinkName::Usable() const
{
    return FreeOrLink(m_path);
}

bool SimLinkName::Point(const std::string& target)
{
    if (!FreeOrLink(m_path)) return false;
    const std::string next = m_path + ".new";
    if (!FreeOrLink(next)) return false;
    ::unlink(next.c_str());
    // A leftover .new link is removed first so that symlink can create it; rename then swaps it
    // over the old link in one step.
    if (::symlink(target.c_str(), next.c_str()) != 0) return false;
    if (std::rename(next.c_str(), m_path.c_str()) != 0) {
        ::unlink(next.c_str());
        return false;
    }
    return true;
}

void SimLinkName::Remove()
{
    struct stat st
    {
    };
    if (::lstat(m_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(m_path.c_str());
}
