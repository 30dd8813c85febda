#pragma once
// How the zoom window hands its mouse to the main window: each event travels as one 32-bit
// message value holding view points (pixels of the 256 x 256 view), and the main window
// turns them into canvas points of the segment, one canvas pixel for every 8 x 8 view pixels.
#include "platform/raster/RasterGeometry.h"

#include <cstdint>

constexpr int kZoomViewSize = 256;
constexpr int kZoomScale = 8;
// The view within the zoom window's client area.
constexpr Rect kZoomViewRect{0, 0, kZoomViewSize, kZoomViewSize};

// A press or a move: the previous and the current view point. For points inside the view
// the value reads, most significant byte first: previous x, previous y, x, y.
std::uint32_t PackZoomPoints(Point previous, Point current);
// A release: x shifted left by 8, or'ed with y (its low 16 bits).
std::uint32_t PackZoomRelease(Point point);

// Canvas points for a segment whose corner is origin. A coordinate beyond the range of int
// stops at its end.
struct ZoomMove
{
    Point previous; // the point of the zoom window's event before this one
    Point current;
};
ZoomMove UnpackZoomMove(std::uint32_t lParam, Point origin);
Point UnpackZoomPress(std::uint32_t lParam, Point origin);
// The release's x is not cut to the view: a release right of the view lands right of the
// segment.
Point UnpackZoomRelease(std::uint32_t lParam, Point origin);
