#pragma once
// The board's icon slots as the window sees them: the icon cell position kept for a slot in
// the settings, and when that position replaces the rectangle of the icon file sent.
#include "platform/raster/RasterGeometry.h"

#include <optional>
#include <string>
#include <string_view>

// Settings section and value names of the icon cell layout.
constexpr const char* kIconLayoutSection = "Eink";
// "Icon %s Position" for the slot number as typed (blanks around it allowed); nothing when
// the text is not a whole number.
std::optional<std::string> IconPositionKey(std::string_view typedSlot);

// The position that replaces an icon file's rectangle: set when the position text holds
// more than one character, read as "x, y" (see ParseCoords).
std::optional<Point> IconPositionOverride(std::string_view positionText);
