#pragma once
// The board's icon slots as the window sees them: the icon cell position kept for a slot in
// the settings, and when that position replaces the rectangle of the icon file sent.
#include "platform/raster/RasterGeometry.h"

#include <optional>
#include <string>
#include <string_view>

// The board's icon slots, as the slot number box and quillon-cli take them.
constexpr int kFirstIconSlot = 0;
constexpr int kLastIconSlot = 89;

// The layout of the twenty icon cells kept in the settings: section "Eink", values
// "Icon 1 Position" to "Icon 20 Position", each "x, y". The start-up writes the defaults; the
// slot number box reads them.
constexpr const char* kIconLayoutSection = "Eink";
constexpr int kIconLayoutCells = 20;

// "Icon <n> Position".
std::string IconPositionValueName(int n);
// The default position of cell n (1 to 20): ten cells 32 pixels apart along the top edge,
// ten along y 208.
std::string DefaultIconPosition(int n);
// "Icon %s Position" for the slot number as typed (blanks around it allowed); nothing when
// the text is not a whole number.
std::optional<std::string> IconPositionKey(std::string_view typedSlot);

// The position that replaces an icon file's rectangle: set when the position text holds
// more than one character, read as "x, y" (see ParseCoords).
std::optional<Point> IconPositionOverride(std::string_view positionText);
