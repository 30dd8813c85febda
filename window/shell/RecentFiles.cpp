/*
 * Keeps the recent-file list in the settings section as numbered entries, File1 first. List reads
 * the slots in order and drops blanks and repeats. Add and Remove each read that list, change it
 * in memory and rewrite every slot through Write, so a shorter list blanks the slots after it.
 */
#include "window/shell/RecentFiles.h"

#include "platform/settings/SettingsStore.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Recent Files";

std::string EntryName(int n)
{
    return "File" + std::to_string(n);
}

} // namespace

std::vector<std::string> RecentFiles::List() const
{
    std::vector<std::string> paths;
    for (int n = 1; n <= kMaxFiles; ++n) {
        std::string path = m_settings.GetProfileString(kSection, EntryName(n));
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    return paths;
}

void RecentFiles::Add(const std::string& path)
{
    if (path.empty()) return;
    std::vector<std::string> paths = List();
    std::erase(paths, path);
    // With ten paths already stored the list now holds eleven; Write stores only the first
    // kMaxFiles, so the oldest is dropped.
    paths.insert(paths.begin(), path);
    Write(paths);
}

void RecentFiles::Remove(const std::string& path)
{
    std::vector<std::string> paths = List();
    std::erase(paths, path);
    Write(paths);
}

void RecentFiles::Write(const std::vector<std::string>& paths)
{
    for (int n = 1; n <= kMaxFiles; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // Slots past the end of the list get an empty string, which List then skips.
        m_settings.WriteProfileString(kSection, EntryName(n), i < paths.size() ? paths[i] : "");
    }
}
