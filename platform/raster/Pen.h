#pragma once
// A pen: how outlines and lines are drawn. Pens are plain values; selecting one into a
// device context copies it.
#include "platform/raster/RasterColor.h"

constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;         // 3 pixels on, 3 off; only at width 1 (wider is solid)
constexpr int PS_NULL = 5;        // draws nothing
constexpr int PS_INSIDEFRAME = 6; // solid, the whole width kept inside the shape's box

// Length of the PS_DOT dot and of the gap after it, in pixels.
constexpr int kPenDotLength = 3;

struct Pen
{
    int style = PS_SOLID;
    int width = 1; // pixels; 0 counts as 1
    COLORREF color = RGB(0, 0, 0);

    constexpr Pen() = default;
    constexpr Pen(int penStyle, int penWidth, COLORREF penColor)
        : style(penStyle), width(penWidth < 1 ? 1 : penWidth), color(penColor)
    {
    }
    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// The stock pens: WHITE_PEN, BLACK_PEN, NULL_PEN (anything else gives BLACK_PEN).
constexpr Pen StockPen(int which)
{
    if (which == WHITE_PEN) return Pen(PS_SOLID, 1, RGB(255, 255, 255));
    if (which == NULL_PEN) return Pen(PS_NULL, 1, RGB(0, 0, 0));
    return Pen(PS_SOLID, 1, RGB(0, 0, 0));
}
