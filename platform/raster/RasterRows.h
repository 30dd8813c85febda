#pragma once
// Row painters shared by the device context's drawing calls (internal to the raster layer).
#include <cstdint>

#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterColor.h"

// A colour as it is stored on bmp, ready for a raster operation: all ones or all zeros on
// a one-bit bitmap, 0x00RRGGBB on a 32-bit one.
std::uint32_t SurfaceValue(const Bitmap& bmp, COLORREF color);

// Combines value with pixels x0..x1 (both included) of row y by a binary raster operation.
// The caller clips; x0 > x1 paints nothing.
void PaintRun(Bitmap& bmp, int x0, int x1, int y, std::uint32_t value, int rop2);

// Integer division rounding toward minus infinity.
constexpr long long FloorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
