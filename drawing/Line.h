#pragma once
// A straight line from the drag start to the release point (which itself stays unpainted).
#include "drawing/Figure.h"

class CLine : public CFigure
{
public:
    CLine(int x1, int y1, int x2, int y2, COLORREF color, int penWidth);
    void Draw(DeviceContext& dc) const override;

    int m_nPenWidth;
};
