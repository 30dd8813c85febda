/*
 * Turns typed slot numbers and icon cell numbers into settings value names and default cell
 * positions, and decides when a stored position text overrides an icon file's rectangle.
 */
#include "segments/IconSlots.h"

#include "platform/text/Coords.h"

#include <charconv>

std::optional<std::string> IconPositionKey(std::string_view typedSlot)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!typedSlot.empty() && blank(typedSlot.front())) typedSlot.remove_prefix(1);
    while (!typedSlot.empty() && blank(typedSlot.back())) typedSlot.remove_suffix(1);
    int slot = 0;
    const char* end = typedSlot.data() + typedSlot.size();
    const auto [stop, error] = std::from_chars(typedSlot.data(), end, slot);
    // from_chars accepts a leading '-' but not '+', so "-3" gives "Icon -3 Position" while "+3" or
    // "3 4" give nothing. The slot is not checked against the slot range.
    if (typedSlot.empty() || error != std::errc() || stop != end) return std::nullopt;
    return IconPositionValueName(slot);
}

std::string IconPositionValueName(int n)
{
    return "Icon " + std::to_string(n) + " Position";
}

std::string DefaultIconPosition(int n)
{
    // Example: cell 12 gives x 32 * (11 % 10) = 32 and y 208.
    const int x = 32 * ((n - 1) % 10);
    const int y = n <= 10 ? 0 : 208;
    return FormatCoords(x, y);
}

std::optional<Point> IconPositionOverride(std::string_view positionText)
{
    // Empty or one-character text means no override.
    if (positionText.size() <= 1) return std::nullopt;
    return ParseCoords(positionText);
}
