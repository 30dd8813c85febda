#pragma once
// The human-readable text under linear symbols is drawn by whatever draws a line of text
// into a one-bit raster: the built-in glyph font here, any installed font where the caller
// has one.
#include "platform/raster/Bitmap.h"

#include <functional>
#include <string_view>

// Draws a line of text (UTF-8) as a one-bit bitmap (1 white, 0 ink) exactly as wide and as
// tall as the line's ink cell; an empty bitmap when there is nothing to draw.
using TextLineRenderer = std::function<Bitmap(std::string_view text)>;

// The built-in glyph font's line: glyphs side by side 2 pixels apart, as tall as the
// tallest glyph of the text. Characters without a glyph leave their 2-pixel gap.
Bitmap DrawGlyphLine(std::string_view text);
