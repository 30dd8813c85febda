#include "drawing/Line.h"

CLine::CLine(int x1, int y1, int x2, int y2, COLORREF color, int penWidth)
    : CFigure(x1, y1, x2, y2, color), m_nPenWidth(penWidth)
{
}

void CLine::Draw(DeviceContext& dc) const
{
    const Pen oldPen = dc.SelectPen(Pen(PS_SOLID, m_nPenWidth, m_color));
    // The current position is part of the state the caller finds unchanged.
    const Point oldPosition = dc.MoveTo(m_x1, m_y1);
    dc.LineTo(m_x2, m_y2);
    dc.MoveTo(oldPosition.x, oldPosition.y);
    dc.SelectPen(oldPen);
}
