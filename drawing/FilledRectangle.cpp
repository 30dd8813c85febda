/*
 * Builds a rectangle from ordered corners, and paints it and its one-pixel frame in its colour. It
 * then puts back the pen and brush it found.
 */
#include "drawing/FilledRectangle.h"

#include <algorithm>

CFilledRectangle::CFilledRectangle(int x1, int y1, int x2, int y2, COLORREF color)
    : CFigure(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), color)
{
}

void CFilledRectangle::Draw(DeviceContext& dc) const
{
    const Pen oldPen = dc.SelectPen(Pen(PS_INSIDEFRAME, 1, m_color));
    const Brush oldBrush = dc.SelectBrush(Brush::Solid(m_color));
    dc.Rectangle(m_x1, m_y1, m_x2, m_y2);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
