// Lines: the classic rule of one pixel per step along the major axis, the minor
// coordinate rounded to nearest (halves toward the larger coordinate, so a line and its
// reverse share their inner pixels), the end point left out so that joined lines paint
// each joint once.
#include <algorithm>
#include <cstdlib>

#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterRows.h"
#include "platform/raster/ShapeRows.h"

namespace {

bool InRange(long long v)
{
    return v >= -kMaxShapeCoordinate && v <= kMaxShapeCoordinate;
}

} // namespace

bool DeviceContext::LineTo(int x, int y)
{
    const Point from = m_position;
    m_position = {x, y};
    if (!m_bitmap) return false;
    if (!InRange(from.x) || !InRange(from.y) || !InRange(x) || !InRange(y)) return false;
    if (m_pen.style == PS_NULL) return true;

    const long long dx = static_cast<long long>(x) - from.x;
    const long long dy = static_cast<long long>(y) - from.y;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return true;

    const bool dotted = m_pen.style == PS_DOT && m_pen.width <= 1;
    const int width = dotted ? 1 : std::min(m_pen.width, kMaxShapeCoordinate);
    const int before = width / 2;      // extra pixels above or left of the line
    const int after = (width - 1) / 2; // and below or right
    const Rect clip = GetClipBox();
    const std::uint32_t penValue = PenValue();
    const std::uint32_t gapValue = GapValue();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);

    // Only steps whose major coordinate lies within the clip can paint anything.
    const long long major0 = xMajor ? from.x : from.y;
    const long long step = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
    const long long lo = xMajor ? clip.left : clip.top;
    const long long hi = (xMajor ? clip.right : clip.bottom) - 1;
    long long kFirst = step > 0 ? lo - major0 : major0 - hi;
    long long kLast = step > 0 ? hi - major0 : major0 - lo;
    kFirst = std::max(kFirst, 0LL);
    kLast = std::min(kLast, n - 1);

    const long long minor0 = xMajor ? from.y : from.x;
    const long long dMinor = xMajor ? dy : dx;
    for (long long k = kFirst; k <= kLast; ++k) {
        const bool gap = dotted && k % (2 * kPenDotLength) >= kPenDotLength;
        if (gap && !PaintsGaps()) continue;
        const std::uint32_t value = gap ? gapValue : penValue;
        const auto major = static_cast<int>(major0 + step * k);
        const auto minor = static_cast<int>(minor0 + FloorDiv(2 * k * dMinor + n, 2 * n));
        if (xMajor) {
            const int yFirst = std::max(minor - before, clip.top);
            const int yLast = std::min(minor + after, clip.bottom - 1);
            for (int py = yFirst; py <= yLast; ++py) PaintClippedRun(major, major, py, value, clip);
        } else {
            PaintClippedRun(minor - before, minor + after, major, value, clip);
        }
    }
    return true;
}
