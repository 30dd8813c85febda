#pragma once
// An ellipse filled in its colour, corners ordered at construction.
#include "drawing/Figure.h"

class CFilledEllipse : public CFigure
{
public:
    CFilledEllipse(int x1, int y1, int x2, int y2, COLORREF color);
    void Draw(DeviceContext& dc) const override;
};
