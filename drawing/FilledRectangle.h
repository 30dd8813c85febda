#pragma once
// A rectangle filled in its colour, corners ordered at construction.
#include "drawing/Figure.h"

class CFilledRectangle : public CFigure
{
public:
    CFilledRectangle(int x1, int y1, int x2, int y2, COLORREF color);
    void Draw(DeviceContext& dc) const override;
};
