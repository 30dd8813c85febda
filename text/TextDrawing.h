#pragma once
// Drawing a laid-out text into a one-bit raster: its ink turns pixels black (AND: black
// wins, paper leaves what is there), clipped to the raster. Rows are MSB leftmost, 1 white,
// as a panel frame and a one-bit Bitmap hold them.
#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"
#include "text/TextLayout.h"

#include <cstdint>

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
