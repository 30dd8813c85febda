#pragma once
// Numbers as the command line takes them: whole words, nothing left over, no silent
// clamping. A number outside its range is a usage error, never something else sent.
#include "platform/raster/RasterGeometry.h"

#include <string>
#include <string_view>
#include <vector>

// A decimal integer within [low, high].
bool ParseIntIn(std::string_view text, int low, int high, int& value);

// Decimal integers separated by commas (blanks around them allowed): "10,20" or "10, 20".
// False unless there are exactly count of them.
bool ParseIntList(std::string_view text, std::size_t count, std::vector<int>& values);

// "X,Y" with each number within its range.
bool ParsePoint(std::string_view text, int lowX, int highX, int lowY, int highY, Point& point);

// A hexadecimal number of at most two digits, "0x" allowed: 0 to FF.
bool ParseHexByte(std::string_view text, int& value);

// A decimal number such as "-2.93" (no exponent, no blanks).
bool ParseDecimal(std::string_view text, float& value);

// A byte as the command line prints it: "0x1F" (the low eight bits of value).
std::string HexByteText(int value);
