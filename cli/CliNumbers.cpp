/*
 * Accepts a command-line word only when all of it is a number in range. It is built on
 * std::from_chars, which skips no blanks and reports overflow. ParseWhole is the shared step, and
 * the public functions add ranges, lists, hexadecimal and decimals on top.
 */
#include "cli/CliNumbers.h"

#include <charconv>
#include <cstdio>

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ParseWhole(std::string_view text, long long& value, int base = 10)
{
    // from_chars takes no "+"; a leading "+" is as good as none.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // Both tests are needed, because from_chars succeeds on a leading part: for "12x" it stops at
    // x, and the word is refused. A value beyond long long gives an error.
    return error == std::errc() && stop == end;
}

} // namespace

bool ParseIntIn(std::string_view text, int low, int high, int& value)
{
    long long parsed = 0;
    if (!ParseWhole(text, parsed) || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseIntList(std::string_view text, std::size_t count, std::vector<int>& values)
{
    std::vector<int> parsed;
    while (true) {
        const std::size_t comma = text.find(',');
        long long number = 0;
        // Each piece is bounded to plus or minus 1,000,000 so the cast to int below cannot
        // overflow. A trailing comma leaves an empty piece, which fails.
        if (!ParseWhole(Trimmed(text.substr(0, comma)), number) || number < -1'000'000 ||
            number > 1'000'000)
            return false;
        parsed.push_back(static_cast<int>(number));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // "10, 20" gives two values, so a count of 2 accepts it and a count of 3 refuses it. values is
    // left untouched on any failure.
    if (parsed.size() != count) return false;
    values = std::move(parsed);
    return true;
}

bool ParsePoint(std::string_view text, int lowX, int highX, int lowY, int highY, Point& point)
{
    std::vector<int> values;
    if (!ParseIntList(text, 2, values)) return false;
    if (values[0] < lowX || values[0] > highX || values[1] < lowY || values[1] > highY)
        return false;
    point = {values[0], values[1]};
    return true;
}

bool ParseHexByte(std::string_view text, int& value)
{
    // The prefix is stripped only when something follows it, so "0x1F" becomes "1F", which is 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    long long parsed = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-' || text.size() > 2 ||
        !ParseWhole(text, parsed, 16))
        return false;
    value = static_cast<int>(parsed);
    return true;
}

std::string HexByteText(int value)
{
    char text[8];
    // Masking keeps the text to two digits: 0x1FF and -1 both print as 0xFF.
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

bool ParseDecimal(std::string_view text, float& value)
{
    if (text.empty()) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return false;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    float parsed = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, parsed, std::chars_format::fixed);
    if (error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}
