#pragma once
// Brightness, contrast and inversion of a gray Y (0..255):
//   Y' = clamp(128 + (Y - 128) x (100 + contrast) / 100 + brightness, 0, 255)
// with the division rounding toward zero, then Y' becomes 255 - Y' when inverted.
#include <array>
#include <cstdint>

#include "picture/GrayPicture.h"

int ToneOf(int gray, int brightness, int contrast, bool invert);

// Y' for every Y.
using ToneTable = std::array<std::uint8_t, 256>;
ToneTable MakeToneTable(int brightness, int contrast, bool invert);

// Every pixel through the table into out (resized to the picture's size).
void ApplyTone(const GrayPicture& gray, const ToneTable& table, GrayPicture& out);
