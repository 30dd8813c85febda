#pragma once
// Bitmap items of what the front ends load: a picture document, an icon fetched from the
// board, a bitmap file, a raw panel file.
#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/ScreenItem.h"

#include <cstdint>
#include <span>

BitmapItem DocumentItem(ZelDocument document);
// An icon's rectangle and its rows, (right - left) / 8 bytes each, as the board sends them.
BitmapItem IconItem(const Rect& rect, std::span<const std::uint8_t> rows);
// A bitmap file read one bit a pixel.
BitmapItem BitmapFileItem(Bitmap pixels);
// A raw panel file: the whole screen.
BitmapItem RawPanelItem(const PanelFrame& frame);
