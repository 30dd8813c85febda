#pragma once

#include "platform/raster/RasterGeometry.h"

#include <functional>
#include <string_view>

// Gap the pen leaves after each glyph; a code without a glyph (width 0) only advances by it.
constexpr int GlyphGap = 2;

// Lays a line of text out in the built-in font with its top-left corner at (x, y): each
// glyph's rows 0 to height - 1, cut to its width, go to (x, y + row), and the pen then
// moves on by width + GlyphGap. The vertical adjustment is not applied. Calls ink for every
// ink pixel (clipping is the caller's) and returns the pen position after the last glyph.
int LayOutGlyphText(std::string_view text, int x, int y,
                    const std::function<void(int px, int py)>& ink);

// The box around the ink of a line laid out from `at`; empty when it has none or starts right
// of or below the 320 x 240 canvas (where nothing of it is shown).
Rect GlyphTextInkArea(std::string_view text, Point at);
