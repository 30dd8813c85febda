#include "segments/ZoomRelay.h"

#include <algorithm>
#include <climits>

namespace {

int Offset(int base, std::uint32_t by)
{
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(base) + by, INT_MIN, INT_MAX));
}

// A view coordinate of the current point, divided by the scale.
std::uint32_t Field(std::uint32_t lParam, int shift)
{
    return (lParam >> shift) & 31u;
}

} // namespace

std::uint32_t PackZoomPoints(Point previous, Point current)
{
    // Unsigned throughout: a point outside the view spills into its neighbours' bits, as it
    // always has, and never overflows.
    std::uint32_t v = (static_cast<std::uint32_t>(previous.x) << 8) |
                      (static_cast<std::uint32_t>(previous.y) & 0xFFu);
    v = (v << 8) | static_cast<std::uint32_t>(current.x);
    return (v << 8) | (static_cast<std::uint32_t>(current.y) & 0xFFFFu);
}

std::uint32_t PackZoomRelease(Point point)
{
    return (static_cast<std::uint32_t>(point.x) << 8) |
           (static_cast<std::uint32_t>(point.y) & 0xFFFFu);
}

ZoomMove UnpackZoomMove(std::uint32_t lParam, Point origin)
{
    return {{Offset(origin.x, Field(lParam, 27)), Offset(origin.y, Field(lParam, 19))},
            UnpackZoomPress(lParam, origin)};
}

Point UnpackZoomPress(std::uint32_t lParam, Point origin)
{
    return {Offset(origin.x, Field(lParam, 11)), Offset(origin.y, Field(lParam, 3))};
}

Point UnpackZoomRelease(std::uint32_t lParam, Point origin)
{
    return {Offset(origin.x, (lParam >> 8) / kZoomScale), Offset(origin.y, Field(lParam, 3))};
}
