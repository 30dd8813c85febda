#pragma once
// Which pixels of each row a rectangle or an ellipse covers, and how its outline and
// inside divide a row (internal to the raster layer).
#include "platform/raster/RasterGeometry.h"

// Pixels x0..x1 of a row, both included; empty when x0 > x1.
struct RowSpan
{
    int x0 = 1;
    int x1 = 0;
    bool IsEmpty() const { return x0 > x1; }
};

// Coordinates beyond this many pixels from the origin are refused by the shape calls, so
// that the arithmetic below stays exact.
constexpr int kMaxShapeCoordinate = 1 << 27;

// The pixels of row y inside box (right and bottom excluded). An ellipse covers the pixels
// whose centres lie inside the ellipse inscribed in the box, and always its middle row(s)
// and column(s) whole, so that it touches all four sides of the box.
RowSpan ShapeRow(const Rect& box, bool ellipse, int y);

// How row y of a shape splits between outline and inside for an outline of the given
// width: the outline is the shape's pixels that touch the outside (left, right, above or
// below) and, when wider than 1, those outside the shape of the box shrunk by the width.
struct OutlineRow
{
    RowSpan left;   // outline from the left edge on
    RowSpan right;  // outline up to the right edge; empty when left covers the whole row
    RowSpan inside; // what the brush fills
};
OutlineRow SplitShapeRow(const Rect& outer, bool ellipse, int width, int y);
