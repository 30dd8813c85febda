/*
 * Turns a size code and a corner into the segment's rectangle, each nibble of the code giving a
 * side, and keeps corners inside the canvas.
 */
#include "segments/ZoomSegment.h"

#include <algorithm>
#include <climits>

int ZoomSegmentSide(unsigned nibble)
{
    nibble &= 0x0F;
    // 2 to the power -1 truncates to 0.
    return nibble == 0 ? 0 : 8 << (nibble - 1);
}

Point ClampZoomOrigin(long long x, long long y)
{
    // Clamped in long long before narrowing, so values beyond int do not wrap.
    return {static_cast<int>(std::clamp<long long>(x, 0, kZoomMaxX)),
            static_cast<int>(std::clamp<long long>(y, 0, kZoomMaxY))};
}

void ZoomSegment::SetSegment(std::uint8_t code, int x, int y)
{
    m_nCode = code;
    m_nX = x;
    m_nY = y;
    const auto end = [](int from, int side) {
        return static_cast<int>(std::min<long long>(static_cast<long long>(from) + side, INT_MAX));
    };
    // The high nibble gives the width. ZoomSegmentSide masks the low nibble for the height. Code
    // 0x33 at (10, 20) gives (10, 20, 42, 52).
    m_rect =
        Rect{x, y, end(x, ZoomSegmentSide(code >> 4)), end(y, ZoomSegmentSide(code))}.Normalized();
}
