#pragma once
// An outlined ellipse in a box whose corners are ordered at construction.
#include "drawing/Figure.h"

class CCircle : public CFigure
{
public:
    CCircle(int x1, int y1, int x2, int y2, COLORREF color, int penWidth);
    void Draw(DeviceContext& dc) const override;

    int m_nPenWidth;
};
