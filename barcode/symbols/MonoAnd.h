#pragma once
// One one-bit bitmap ANDed into another at any pixel offset, a byte at a time: black wins,
// white lets what lies beneath show.
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"

// Source's top-left pixel goes to `at` in target; what falls outside target is cut. Both must
// be one-bit bitmaps; positions anywhere in int's range are safe.
void AndMonoBitmap(Bitmap& target, const Bitmap& source, Point at);
