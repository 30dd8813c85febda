#pragma once
// The zoom segment: a square of the canvas, chosen by its top-left corner, that is framed on
// the canvas, saved on its own (also as an icon) and edited magnified in the zoom window.
#include "platform/raster/RasterGeometry.h"

#include <cstdint>

// The size code in use: 32 x 32 pixels.
constexpr std::uint8_t kZoomCode32 = 0x33;
// The segment's corner stays where a 32 x 32 square fits on the 320 x 240 canvas.
constexpr int kZoomMaxX = 288;
constexpr int kZoomMaxY = 208;

// Width or height given by one nibble of a size code: 8 x trunc(2^(n - 1)), so 0 gives 0,
// 1 gives 8 and 3 gives 32.
int ZoomSegmentSide(unsigned nibble);

// The corner moved into 0..288 x 0..208.
Point ClampZoomOrigin(long long x, long long y);

// Geometry only; nothing of it is a window.
class ZoomSegment
{
public:
    // Stores the code and the corner; m_rect becomes (x, y, x + width, y + height) for the
    // code's size (the high nibble the width, the low nibble the height), corners ordered.
    // A side that would run past the range of int stops at its end.
    void SetSegment(std::uint8_t code, int x, int y);

    int m_nX = 0;
    int m_nY = 0;
    std::uint8_t m_nCode = 0;
    Rect m_rect;
};
