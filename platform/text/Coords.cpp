/*
 * Reads and writes "x, y" position text and steps a position by an offset, stopping at the ends of
 * the int range instead of wrapping. Parsing splits at the first comma and reads each side's
 * leading integer; stepping parses, adds with clamping and formats again.
 */
#include "platform/text/Coords.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

int LeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping just past INT_MAX lets "-2147483648" reach exactly INT_MAX + 1, which negates
        // to INT_MIN, while "99999999999" ends here and clamps to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int SaturatingAdd(int a, long long b)
{
    // b is a step of an up-down button, far inside the range of long long.
    const long long sum = a + std::clamp<long long>(b, INT_MIN, INT_MAX);
    // a is widened to long long, so even INT_MAX plus INT_MAX fits before this clamp; INT_MAX plus
    // 1 gives INT_MAX.
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

} // namespace

Point ParseCoords(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {0, LeadingInt(text)};
    return {LeadingInt(text.substr(0, comma)), LeadingInt(text.substr(comma + 1))};
}

std::string FormatCoords(int x, int y)
{
    // Each int takes at most 11 characters, so with the separator and terminator 32 bytes is
    // enough.
    char text[32];
    std::snprintf(text, sizeof text, "%d, %d", x, y);
    return text;
}

std::string FormatCoords(Point at)
{
    return FormatCoords(at.x, at.y);
}

std::string StepCoords(std::string_view text, long long dx, long long dy)
{
    const Point at = ParseCoords(text);
    return FormatCoords(SaturatingAdd(at.x, dx), SaturatingAdd(at.y, dy));
}
