#pragma once
// A figure: one drawing gesture, drawn once into the canvas and then discarded.
#include "platform/raster/DeviceContext.h"

class CFigure
{
public:
    virtual ~CFigure() = default;
    // Draws into dc, leaving its pen, brush and the rest as they were found. Clipping is
    // the caller's: dc's clip rectangle applies.
    virtual void Draw(DeviceContext& dc) const = 0;

    int m_x1 = 0; // left edge; start x of a line; x of a pixel
    int m_y1 = 0; // top edge; start y of a line; y of a pixel
    int m_x2 = 0; // right edge (exclusive); end x of a line
    int m_y2 = 0; // bottom edge (exclusive); end y of a line
    COLORREF m_color = RGB(0, 0, 0);

protected:
    CFigure() = default;
    CFigure(int x1, int y1, int x2, int y2, COLORREF color)
        : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_color(color)
    {
    }
};
