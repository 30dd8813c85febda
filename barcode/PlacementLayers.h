#pragma once
// The previews of placed items, drawn over a raster context that shows the canvas (the
// window during a repaint). Each takes the position already placed by the rules of
// barcode/Placement.h and a one-bit scratch bitmap it may resize, kept by the caller so
// that a steady repaint reuses it.
#include "barcode/pdf417/Pdf417Symbol.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterGeometry.h"

#include <string_view>

// The PDF417 symbol's matrix (1 = white, as the barcode figure inverts it) at `at`, 2 x 8
// pixels a module, its black and white pixels copied over what is drawn; the white padding
// of the bitmap's last byte goes along. False, with nothing drawn, when the symbol holds
// no matrix.
bool DrawPdf417Preview(DeviceContext& window, const Pdf417Symbol& symbol, Point at,
                       Bitmap& scratch);

// Writes the Interleaved 2 of 5 strip of the digits in text into row 0 of scratch, a white
// 320 x 240 panel frame whose byte 0 holds the quiet zone and start pattern. False when the
// encoder refuses the text.
bool BuildItfStrip(const char* text, Bitmap& scratch);
// The first 180 modules of the strip built by BuildItfStrip, stretched to 360 x 60 pixels at
// `at` and combined by AND (black wins).
void DrawItfStrip(DeviceContext& window, const Bitmap& strip, Point at);

// The line of text in the built-in font with its top-left corner at `at`, glyphs side by
// side 2 pixels apart, combined by AND. No bounds: the canvas cuts what lies outside.
void DrawTextPreview(DeviceContext& window, std::string_view text, Point at, Bitmap& scratch);

// Makes bitmap a white one-bit bitmap of width x height, allocating only when its size
// changes.
void ResetMonoBitmap(Bitmap& bitmap, int width, int height);
