#pragma once
// The files last loaded, dropped or saved, newest first, at most ten, kept in the settings
// ("Recent Files", "File1" .. "File10") so that the File menu still offers them after the
// program is started again.
#include <string>
#include <vector>

class SettingsStore;

class RecentFiles
{
public:
    static constexpr int kMaxFiles = 10;

    explicit RecentFiles(SettingsStore& settings) : m_settings(settings) {}

    // Newest first; empty entries and repeats left out.
    std::vector<std::string> List() const;
    // The path becomes the newest; the oldest beyond ten is forgotten.
    void Add(const std::string& path);
    void Remove(const std::string& path);

private:
    void Write(const std::vector<std::string>& paths);

    SettingsStore& m_settings;
};
