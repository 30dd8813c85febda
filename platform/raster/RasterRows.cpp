/*
 * Paints horizontal runs with a binary raster operation: SurfaceValue gives a colour's stored
 * form, and PaintRun sends the run either to a masked byte painter for one-bit bitmaps or to a
 * per-pixel painter for 32-bit ones.
 */
#include "platform/raster/RasterRows.h"

#include <algorithm>

#include "platform/raster/RasterOps.h"

std::uint32_t SurfaceValue(const Bitmap& bmp, COLORREF color)
{
    if (bmp.IsMono()) return IsNearerWhite(color) ? 0xFFFFFFFFu : 0u;
    return ColorToPixel32(color) & 0x00FFFFFFu;
}

namespace {

void PaintMonoRun(Bitmap& bmp, int x0, int x1, int y, std::uint32_t value, int rop2)
{
    std::uint8_t* row = bmp.Row(y);
    const int first = x0 >> 3;
    const int last = x1 >> 3;
    const auto pen = static_cast<std::uint8_t>(value);
    for (int i = first; i <= last; ++i) {
        std::uint8_t mask = 0xFF;
        // The leftmost pixel is a byte's top bit; e.g. x0 = 3, x1 = 10 gives mask 0x1F on byte 0
        // and 0xE0 on byte 1.
        if (i == first) mask &= static_cast<std::uint8_t>(0xFF >> (x0 & 7));
        if (i == last) mask &= static_cast<std::uint8_t>(0xFF00 >> ((x1 & 7) + 1));
        const auto result = static_cast<std::uint8_t>(ApplyRop2(rop2, pen, row[i]));
        row[i] = static_cast<std::uint8_t>((result & mask) | (row[i] & ~mask));
    }
}

void PaintColorRun(Bitmap& bmp, int x0, int x1, int y, std::uint32_t value, int rop2)
{
    std::uint32_t* row = bmp.Pixels32(y);
    if (rop2 == R2_COPYPEN) {
        std::fill(row + x0, row + x1 + 1, value | 0xFF000000u);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        row[x] = (ApplyRop2(rop2, value, row[x]) & 0x00FFFFFFu) | 0xFF000000u;
}

} // namespace

void PaintRun(Bitmap& bmp, int x0, int x1, int y, std::uint32_t value, int rop2)
{
    if (x0 > x1 || rop2 == R2_NOP) return;
    if (bmp.IsMono())
        PaintMonoRun(bmp, x0, x1, y, value, rop2);
    else
        PaintColorRun(bmp, x0, x1, y, value, rop2);
}
