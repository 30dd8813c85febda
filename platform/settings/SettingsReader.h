#pragma once
// Reading the per-user settings: text values by section and value name.
#include <string>

class SettingsReader
{
public:
    virtual ~SettingsReader() = default;

    // The value, or defaultValue when the section or the value is missing.
    virtual std::string GetProfileString(const std::string& section, const std::string& entry,
                                         const std::string& defaultValue = {}) const = 0;
};
