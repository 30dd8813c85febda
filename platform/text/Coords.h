#pragma once
// Position texts "x, y" as the window's edit boxes hold them.
#include "platform/raster/RasterGeometry.h"

#include <string>
#include <string_view>

// x is the number at the start of the text before the first comma, y the number at the
// start of the text after it; without a comma x is 0 and y is read from the whole text.
// A number is read as atoi reads it (leading blanks, an optional sign, decimal digits,
// anything else ends it, no digits give 0), except that one beyond the range of int stops
// at the nearest end of that range instead of wrapping.
Point ParseCoords(std::string_view text);

// The text of a position: "%d, %d".
std::string FormatCoords(int x, int y);
std::string FormatCoords(Point at);

// The position of text moved by (dx, dy), as an up-down button moves it; a coordinate that
// would leave the range of int stops at its end.
std::string StepCoords(std::string_view text, long long dx, long long dy);
