#pragma once
// One pixel set to a colour; m_x2 and m_y2 are not used.
#include "drawing/Figure.h"

class CPixel : public CFigure
{
public:
    CPixel(int x, int y, COLORREF color);
    void Draw(DeviceContext& dc) const override;
};
