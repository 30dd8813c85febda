#pragma once
// Drawing a laid-out text into a one-bit raster: its ink turns pixels black (AND: black
// wins, paper leaves what is there), clipped to the raster. Rows are MSB leftmost, 1 white,
// as a panel frame and a one-bit Bitmap hold them.
#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"
#include "text/TextLayout.h"

#include <cstdint>
#include <string_view>

// The ink box of text with the box's top-left corner at `at`, unclipped (held within the
// range of int).
Rect InkBoxAt(const LaidOutText& text, Point at);

// Draws text with the box's top-left corner at `at` into rows of stride bytes of a raster of
// width x height pixels. Returns the part of the ink box inside the raster (empty when
// nothing of it is); nothing is drawn for a text that is not drawable.
Rect DrawLaidOutText(const LaidOutText& text, Point at, std::uint8_t* rows, int stride, int width,
                     int height);
// The same into a one-bit bitmap (nothing for a 32-bit one) and into a panel frame.
Rect DrawLaidOutText(const LaidOutText& text, Point at, Bitmap& target);
Rect DrawLaidOutText(const LaidOutText& text, Point at, PanelFrame& frame);

// A line of text set in font, as a one-bit bitmap (1 white, 0 ink) exactly as large as the
// line's ink: what the text under linear symbols is drawn from. Empty when nothing can be
// drawn (no ink, a size out of range, no font database).
Bitmap DrawFontLine(std::string_view text, const FontChoice& font);
