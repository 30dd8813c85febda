/*
 * Reads text values from INI files as the header describes, without Qt. ReadIniLine cuts the text
 * into logical lines; ValueInFile groups them by section, picks the one section to search and
 * matches names through UnescapedKey; ValueText, through UnescapedValue, turns the matched raw
 * value into its text. SettingsFileReader builds its file list from the environment when
 * constructed and reads the files again on every look-up, stopping at the first file that names
 * the value.
 */
#include "platform/settings/SettingsFileReader.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

bool IsIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsIniSpecial(char c)
{
    // The characters at which ReadIniLine stops its fast scan; all others are plain line text.
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

bool IsTrimmedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimmedSpace(text[begin])) ++begin;
    while (end > begin && IsTrimmedSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 for a character that is not a hex digit, which ends or refuses an escape.
    return -1;
}

// A character of the 16-bit range (as QSettings keeps it) in UTF-8.
void AppendUtf8(std::string& out, unsigned long code)
{
    // Only the low 16 bits count, so a character needs at most three bytes; e.g. 0xE9 becomes C3
    // A9.
    code &= 0xFFFF;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// One logical line from pos: its start and length, and where its first '=' outside quotes is
// (npos for none). Blank lines and comment lines are passed over; a quoted value and a
// backslash at a line's end carry the line on. False at the end of the text.
bool ReadIniLine(const std::string& data, std::size_t& pos, std::size_t& lineStart,
                 std::size_t& lineLength, std::size_t& equalsPos)
{
    const std::size_t size = data.size();
    bool inQuotes = false;
    equalsPos = std::string::npos;
    lineStart = pos;
    while (lineStart < size && IsIniSpace(data[lineStart])) ++lineStart;
    std::size_t i = lineStart;
    while (i < size) {
        char c = data[i];
        while (!IsIniSpecial(c)) {
            // Running off the end mid-scan ends the line with i == size.
            if (++i == size) goto done;
            c = data[i];
        }
        ++i;
        if (c == '=') {
            // equalsPos indexes data, not the line; only the first '=' outside quotes counts, so
            // later ones belong to the value.
            if (!inQuotes && equalsPos == std::string::npos) equalsPos = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                // i is stepped back so the break stays unread; the next call passes over it as a
                // leading blank.
                --i;
                goto done;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    // A backslash passes over the next character, and over both of a CR LF or LF
                    // CR pair, so a line break after it does not end the line.
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            // A ';' as the line's first character starts a comment: the rest of that line and the
            // blanks after it are passed over and the line starts anew.
            if (i == lineStart + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
                while (i < size && IsIniSpace(data[i])) ++i;
                lineStart = i;
            } else if (!inQuotes) {
                // A later ';' outside quotes ends the line there; the next call starts at the ';'
                // and so reads the rest as a comment.
                --i;
                goto done;
            }
        }
    }
done:
    pos = i;
    lineLength = i - lineStart;
    // A line always holds at least one character, so zero length means the text is used up.
    return lineLength > 0;
}

// A name as written in the file (%XX, %UXXXX, '\' for '/') as the text it stands for.
std::string UnescapedKey(const std::string& key)
{
    std::string out;
    std::size_t i = 0;
    while (i < key.size()) {
        const char c = key[i];
        if (c == '\\') {
            // '\' in a name stands for '/', the separator of sections and names.
            out += '/';
            ++i;
            continue;
        }
        // A '%' at the very end is kept as it is.
        if (c != '%' || i == key.size() - 1) {
            out += c;
            ++i;
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (key[i + 1] == 'U') {
            ++first;
            digits = 4;
        }
        unsigned long code = 0;
        // Too few characters left or a non-hex digit keeps the '%' literally and goes on with the
        // next character; e.g. %2g stays %2g, while %20 gives a space and %U00E9 gives é in UTF-8.
        bool ok = first + digits <= key.size();
        for (std::size_t d = 0; ok && d < digits; ++d) {
            const int v = HexValue(key[first + d]);
            ok = v >= 0;
            code = code * 16 + static_cast<unsigned long>(v < 0 ? 0 : v);
        }
        if (!ok) {
            out += '%';
            ++i;
            continue;
        }
        AppendUtf8(out, code);
        i = first + digits;
    }
    return out;
}

void ChopTrailingSpaces(std::string& text, std::size_t limit)
{
    while (text.size() > limit && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

// A value as written (quotes, escapes, commas): its text, or with unquoted commas its items.
// True for a list.
bool UnescapedValue(const std::string& str, std::string& text, std::vector<std::string>& list)
{
    // Pairs of an escape letter and the character it stands for.
    static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                       {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                       {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    unsigned long escapeValue = 0;
    std::size_t i = 0;
    std::size_t chopLimit = 0;
    char c = 0;

// Blanks are passed over at the start, after a closing quote and after a list comma.
skipSpaces:
    while (i < str.size() && (str[i] == ' ' || str[i] == '\t')) ++i;
normal:
    // Text already in place (from escapes or earlier parts) lies below chopLimit and keeps its
    // trailing blanks; e.g. a\t followed by a blank reads as a and a tab.
    chopLimit = text.size();
    while (i < str.size()) {
        switch (str[i]) {
        case '\\':
            ++i;
            if (i >= str.size()) goto end;
            c = str[i++];
            for (const auto& escape : kEscapes) {
                if (c == escape[0]) {
                    text += escape[1];
                    goto normal;
                }
            }
            // \x with no hex digit after it adds nothing.
            if (c == 'x') {
                escapeValue = 0;
                if (i >= str.size()) goto end;
                if (HexValue(str[i]) >= 0) goto hexEscape;
            } else if (c >= '0' && c <= '7') {
                escapeValue = static_cast<unsigned long>(c - '0');
                goto octEscape;
            } else if (c == '\n' || c == '\r') {
                if (i < str.size()) {
                    const char next = str[i];
                    if ((next == '\n' || next == '\r') && next != c) ++i;
                }
            }
            // Any other escaped character is left out.
            chopLimit = text.size();
            break;
        case '"':
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // Only a closing quote leads to skipSpaces; an opening quote just turns quoting on and
            // goes on.
            if (!inQuotes) goto skipSpaces;
            break;
        case ',':
            if (!inQuotes) {
                // Trailing blanks of an unquoted item are dropped; a quoted item is kept as it
                // stands.
                if (!quoted) ChopTrailingSpaces(text, chopLimit);
                if (!isList) {
                    isList = true;
                    list.clear();
                }
                list.push_back(text);
                text.clear();
                quoted = false;
                ++i;
                goto skipSpaces;
            }
            // A comma inside quotes is plain text.
            [[fallthrough]];
        default: {
            std::size_t j = i + 1;
            while (j < str.size() && str[j] != '\\' && str[j] != '"' && str[j] != ',') ++j;
            text.append(str, i, j - i);
            i = j;
        }
        }
    }
    if (!quoted) ChopTrailingSpaces(text, chopLimit);
    goto end;

// Any number of hex digits are taken; AppendUtf8 keeps only the low 16 bits of the result.
hexEscape:
    if (i >= str.size()) {
        AppendUtf8(text, escapeValue);
        goto end;
    }
    if (const int v = HexValue(str[i]); v >= 0) {
        escapeValue = (escapeValue << 4) + static_cast<unsigned long>(v);
        ++i;
        goto hexEscape;
    }
    AppendUtf8(text, escapeValue);
    goto normal;

// The first octal digit is already in escapeValue and more follow without limit; e.g. \101 gives
// A.
octEscape:
    if (i >= str.size()) {
        AppendUtf8(text, escapeValue);
        goto end;
    }
    if (str[i] >= '0' && str[i] <= '7') {
        escapeValue = (escapeValue << 3) + static_cast<unsigned long>(str[i] - '0');
        ++i;
        goto octEscape;
    }
    AppendUtf8(text, escapeValue);
    goto normal;

end:
    // The last item is added only here, so a value ending in a comma gets an empty last item; e.g.
    // a, b, gives a, b and an empty item.
    if (isList) list.push_back(text);
    return isList;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// A value's text as the settings store reads it: nullopt for no value.
std::optional<std::string> ValueText(const std::string& raw)
{
    std::string text;
    std::vector<std::string> list;
    if (UnescapedValue(raw, text, list)) {
        std::string joined;
        // Items are joined with ", " whatever blanks stood between them in the file; e.g. a,b
        // reads as "a, b".
        for (std::size_t k = 0; k < list.size(); ++k) {
            std::string item = list[k];
            if (!item.empty() && item[0] == '@') {
                // An item of one of Qt's own types makes the value a list of values, not texts.
                if (item.size() < 2 || item[1] != '@') return std::string();
                item.erase(0, 1);
            }
            joined += (k == 0 ? "" : ", ") + item;
        }
        return joined;
    }
    // Only a whole text ending in ')' is read as a typed value; the prefix and the ')' are cut
    // off, e.g. @String(x) gives x.
    if (!text.empty() && text[0] == '@') {
        if (text.back() == ')') {
            if (StartsWith(text, "@ByteArray(")) return text.substr(11, text.size() - 12);
            if (StartsWith(text, "@String(")) return text.substr(8, text.size() - 9);
            if (text == "@Invalid()") return std::nullopt;
            if (StartsWith(text, "@Variant(") || StartsWith(text, "@DateTime(") ||
                StartsWith(text, "@Rect(") || StartsWith(text, "@Size(") ||
                StartsWith(text, "@Point("))
                return std::string();
        }
        // Any other text starting with one '@' is returned as it is.
        if (StartsWith(text, "@@")) return text.substr(1);
    }
    return text;
}

bool EqualsIgnoringCase(const std::string& text, const char* word)
{
    // word must be lower case; only the text's ASCII capitals are folded.
    std::size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (a != word[i]) return false;
    }
    return i == text.size();
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // Binary mode keeps every byte, CRs included, for the line reader; a file that cannot be
    // opened counts as absent.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one are treated alike.
    return value ? std::string(value) : std::string();
}

// What one file says of a value: whether it names it, and its text (none for @Invalid()).
struct FileValue
{
    bool named = false;
    std::optional<std::string> text;
};

FileValue ValueInFile(const std::string& text, const std::string& section, const std::string& entry)
{
    // A name without a section is looked up in [General]; e.g. section board and entry size give
    // board/size.
    const std::string wanted = section.empty() ? entry : section + '/' + entry;
    // Each line with a name, under the name of its section ("" for [General], else the
    // section's name and '/'); the names of all sections, empty ones among them.
    struct Line
    {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Line> lines;
    // Sections are kept as full prefixes ending in '/', sorted, with "" for [General] present even
    // when the file has no such line.
    std::set<std::string> sections{""};
    std::size_t pos = 0;
    // A byte order mark is passed over.
    if (StartsWith(text, "\xEF\xBB\xBF")) pos = 3;
    std::string current;
    std::size_t lineStart = 0;
    std::size_t lineLength = 0;
    std::size_t equalsPos = 0;
    while (ReadIniLine(text, pos, lineStart, lineLength, equalsPos)) {
        const std::string line = text.substr(lineStart, lineLength);
        // line is never empty, since ReadIniLine only yields lines with at least one character.
        if (line[0] == '[') {
            std::size_t close = line.find(']');
            // A '[' line without ']' takes all the rest as the name.
            if (close == std::string::npos) close = line.size();
            const std::string name = Trimmed(line.substr(1, close - 1));
            if (EqualsIgnoringCase(name, "general"))
                current.clear();
            else if (EqualsIgnoringCase(name, "%general"))
                current = name.substr(1) + '/';
            else
                current = UnescapedKey(name) + '/';
            sections.insert(current);
            continue;
        }
        // Lines with no '=' outside quotes carry no value and are skipped.
        if (equalsPos == std::string::npos) continue;
        const std::size_t at = equalsPos - lineStart;
        // The name is unescaped only while matching and the value decoded only for a match; blanks
        // before the value are left for UnescapedValue.
        lines.push_back({current, Trimmed(line.substr(0, at)), line.substr(at + 1)});
    }
    // As QSettings looks a value up in a file it has not read before: in one section only,
    // [General] for a name without '/', else the last section in the order of names that is
    // not after the name, when the name begins with it.
    std::string searched;
    if (wanted.find('/') != std::string::npos) {
        // upper_bound gives the first section after the name, so the one before it is the greatest
        // not after it; e.g. with sections board/ and board/x/, board/size is searched in board/,
        // since s sorts before x.
        auto after = sections.upper_bound(wanted);
        if (after == sections.begin()) return {};
        searched = *std::prev(after);
        // Ending at [General], or at a section that is not a prefix of the name, means the file
        // has no value for it.
        if (searched.empty() || wanted.rfind(searched, 0) != 0) return {};
    }
    FileValue found;
    for (const Line& line : lines) {
        // A name written with '\' still matches within its section; e.g. key a\b in [board] reads
        // as board/a/b.
        if (line.section != searched || searched + UnescapedKey(line.key) != wanted) continue;
        // The last of the same name counts.
        found.named = true;
        found.text = ValueText(line.value);
    }
    return found;
}

} // namespace

std::optional<std::string> IniFileValue(const std::string& text, const std::string& section,
                                        const std::string& entry)
{
    // Not naming the value and naming it as @Invalid() both give nullopt here.
    return ValueInFile(text, section, entry).text;
}

SettingsFileReader::SettingsFileReader(const std::string& organisation,
                                       const std::string& application)
{
    // Files are listed most personal first; e.g. HOME=/home/u/ with no XDG variables gives
    // /home/u/.config/Org/App.conf, /home/u/.config/Org.conf, /etc/xdg/Org/App.conf and
    // /etc/xdg/Org.conf.
    std::string home = EnvironmentValue("XDG_CONFIG_HOME");
    if (home.empty()) {
        std::string userHome = EnvironmentValue("HOME");
        // With no HOME the user folder becomes /.config.
        if (userHome.empty()) userHome = "/";
        home = (userHome.back() == '/' ? userHome.substr(0, userHome.size() - 1) : userHome) +
               "/.config";
    }
    const std::string appFile = organisation + '/' + application + ".conf";
    const std::string orgFile = organisation + ".conf";
    m_files.push_back(home + '/' + appFile);
    m_files.push_back(home + '/' + orgFile);
    std::vector<std::string> dirs;
    const std::string configDirs = EnvironmentValue("XDG_CONFIG_DIRS");
    if (configDirs.empty()) {
        dirs.push_back("/etc/xdg");
    } else {
        std::size_t start = 0;
        // Empty parts between colons are skipped, and <= lets the part after the last colon be
        // taken; e.g. /a::/b gives /a and /b.
        while (start <= configDirs.size()) {
            std::size_t colon = configDirs.find(':', start);
            if (colon == std::string::npos) colon = configDirs.size();
            if (colon > start) dirs.push_back(configDirs.substr(start, colon - start));
            start = colon + 1;
        }
    }
    // All application files of the system folders come before all their organisation files.
    for (const std::string& dir : dirs) m_files.push_back(dir + '/' + appFile);
    for (const std::string& dir : dirs) m_files.push_back(dir + '/' + orgFile);
}

SettingsFileReader::SettingsFileReader(const std::string& iniPath) : m_files{iniPath} {}

std::string SettingsFileReader::GetProfileString(const std::string& section,
                                                 const std::string& entry,
                                                 const std::string& defaultValue) const
{
    for (const std::string& path : m_files) {
        // A file that cannot be opened is passed over as if absent.
        const std::optional<std::string> text = ReadWholeFile(path);
        if (!text) continue;
        // The first file that names the value gives it, even as no value (@Invalid()).
        const FileValue value = ValueInFile(*text, section, entry);
        // @Invalid() gives defaultValue yet still stops the search, so later files are not
        // consulted.
        if (value.named) return value.text.value_or(defaultValue);
    }
    return defaultValue;
}
