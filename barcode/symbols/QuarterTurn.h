#pragma once
// One-bit bitmaps turned by a quarter turn, exactly: every pixel lands on a pixel.
#include "platform/raster/Bitmap.h"

// The one-bit bitmap turned clockwise by 0, 90, 180 or 270 degrees (any other angle gives
// it unturned).
Bitmap TurnClockwise(const Bitmap& source, int degrees);
