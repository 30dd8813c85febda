#pragma once
// The per-user settings store: text values by section and value name, kept by QSettings.
#include "platform/settings/SettingsReader.h"

#include <memory>
#include <string>

class QSettings;

class SettingsStore : public SettingsReader
{
public:
    // The user's own store of this organisation and application (on Linux
    // ~/.config/<organisation>/<application>.conf).
    SettingsStore(const std::string& organisation, const std::string& application);
    // A store kept in the given INI file, for tests and for a chosen location.
    explicit SettingsStore(const std::string& iniPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The value, or defaultValue when the section or the value is missing.
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue = {}) const override;
    // Writes the value at once; false when the store could not be written.
    bool WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value);

    // Where the values live.
    std::string FileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
