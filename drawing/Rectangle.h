#pragma once
// An outlined rectangle with its corners kept as dragged; the hollow inside is left alone.
#include "drawing/Figure.h"

class CRectangle : public CFigure
{
public:
    CRectangle(int x1, int y1, int x2, int y2, COLORREF color, int penWidth);
    void Draw(DeviceContext& dc) const override;

    int m_nPenWidth;
};
