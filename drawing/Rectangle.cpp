/*
 * Keeps the corners exactly as given, and draws an inside-frame outline with a hollow brush. It
 * restores the dc's pen and brush afterwards.
 */
#include "drawing/Rectangle.h"

CRectangle::CRectangle(int x1, int y1, int x2, int y2, COLORREF color, int penWidth)
    : CFigure(x1, y1, x2, y2, color), m_nPenWidth(penWidth)
{
}

void CRectangle::Draw(DeviceContext& dc) const
{
    const Pen oldPen = dc.SelectPen(Pen(PS_INSIDEFRAME, m_nPenWidth, m_color));
    const Brush oldBrush = dc.SelectBrush(StockBrush(NULL_BRUSH));
    dc.Rectangle(m_x1, m_y1, m_x2, m_y2);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
