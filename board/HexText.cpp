#include "board/HexText.h"

#include <cctype>
#include <cstdint>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool ScanHex(std::string_view text, std::size_t maxWidth, unsigned& value)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t limit =
        maxWidth == 0 || text.size() - i < maxWidth ? text.size() : i + maxWidth;
    bool negative = false;
    if (i < limit && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // A 0x prefix counts only when a digit follows it within the width.
    if (i + 2 < limit && text[i] == '0' && (text[i + 1] | 0x20) == 'x' &&
        HexDigit(text[i + 2]) >= 0)
        i += 2;
    std::uint64_t number = 0;
    bool any = false;
    bool overflow = false;
    for (; i < limit && HexDigit(text[i]) >= 0; ++i) {
        any = true;
        if (number >> 60) overflow = true;
        number = (number << 4) | static_cast<unsigned>(HexDigit(text[i]));
    }
    if (!any) return false;
    // Like strtoul: a number too large for the type reads as the largest one.
    if (overflow) number = UINT64_MAX;
    if (negative) number = ~number + 1;
    value = static_cast<unsigned>(number);
    return true;
}
