#pragma once
// A brush: how the interiors of rectangles and ellipses are filled, and the pattern of
// block transfers. Brushes are plain values; selecting one into a device context copies it.
#include "platform/raster/RasterColor.h"

constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1; // hollow: interiors are left as they are

struct Brush
{
    int style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);

    static constexpr Brush Solid(COLORREF c) { return Brush{BS_SOLID, c}; }
    static constexpr Brush Hollow() { return Brush{BS_NULL, RGB(0, 0, 0)}; }
    constexpr bool IsHollow() const { return style == BS_NULL; }
    friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;

// The stock brushes (anything unknown gives WHITE_BRUSH).
constexpr Brush StockBrush(int which)
{
    switch (which) {
    case LTGRAY_BRUSH:
        return Brush::Solid(RGB(192, 192, 192));
    case GRAY_BRUSH:
        return Brush::Solid(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return Brush::Solid(RGB(64, 64, 64));
    case BLACK_BRUSH:
        return Brush::Solid(RGB(0, 0, 0));
    case NULL_BRUSH:
        return Brush::Hollow();
    default:
        return Brush::Solid(RGB(255, 255, 255));
    }
}
