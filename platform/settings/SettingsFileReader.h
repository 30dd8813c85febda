#pragma once
// The settings the window keeps through QSettings, read without Qt: the command line's board
// commands look up a value or two, and QtCore's libraries would take longer to load than the
// whole command. The files are read as QSettings reads its INI files on Linux, for the text
// values the program writes and for hand edits of them:
// - the files searched, in order, the first that has the value giving it: the user's
//   $XDG_CONFIG_HOME/<organisation>/<application>.conf and $XDG_CONFIG_HOME/<organisation>.conf
//   (XDG_CONFIG_HOME defaults to ~/.config), then the same two in each folder of
//   XDG_CONFIG_DIRS (default /etc/xdg);
// - [section] lines, "name=value" lines, lines beginning with ';' left out; a section or a
//   name written twice: the last value; [General] holds values without a section; %XX and
//   %UXXXX in names stand for their characters, '\' for '/';
// - as QSettings looks a value up in a file the first time: only in the section that comes
//   last, in the order of names, at or before "section/entry" (so a value written under a
//   name with '\' in another section, or in [General], is not found);
// - a value's blanks at its ends dropped unless quoted ("..."), the escapes \a \b \f \n \r \t
//   \v \" \? \' \\, \xHEX and \OCTAL, a backslash at a line's end continuing the value;
//   unquoted commas making a list, read as its items joined by ", " (the store's reading of a
//   hand-written "0, 0");
// - "@@..." for a text that begins with '@', @String(...) and @ByteArray(...) as their text,
//   @Invalid() as no value, other values of Qt's own types as an empty text.
#include "platform/settings/SettingsReader.h"

#include <optional>
#include <string>
#include <vector>

class SettingsFileReader : public SettingsReader
{
public:
    // The user's settings of this organisation and application, with the system's beneath.
    SettingsFileReader(const std::string& organisation, const std::string& application);
    // The values of one INI file.
    explicit SettingsFileReader(const std::string& iniPath);

    // Each look-up reads the files again, so that it sees what was written since.
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue = {}) const override;

    // The files searched, in order.
    const std::vector<std::string>& Files() const { return m_files; }

private:
    std::vector<std::string> m_files;
};

// The value of section/entry in the text of one INI file: nullopt when it has none.
std::optional<std::string> IniFileValue(const std::string& text, const std::string& section,
                                        const std::string& entry);
