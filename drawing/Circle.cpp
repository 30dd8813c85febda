/*
 * Builds an outlined ellipse from two corners put in order, and draws it with an inside-frame pen
 * and a hollow brush. It restores the pen and brush it found.
 */
#include "drawing/Circle.h"

#include <algorithm>

CCircle::CCircle(int x1, int y1, int x2, int y2, COLORREF color, int penWidth)
    : CFigure(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), color),
      m_nPenWidth(penWidth)
{
}

void CCircle::Draw(DeviceContext& dc) const
{
    const Pen oldPen = dc.SelectPen(Pen(PS_INSIDEFRAME, m_nPenWidth, m_color));
    const Brush oldBrush = dc.SelectBrush(StockBrush(NULL_BRUSH));
    dc.Ellipse(m_x1, m_y1, m_x2, m_y2);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
