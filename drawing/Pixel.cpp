/*
 * Sets a single pixel, with the colour's top byte masked off.
 */
#include "drawing/Pixel.h"

CPixel::CPixel(int x, int y, COLORREF color) : CFigure(x, y, x, y, color) {}

void CPixel::Draw(DeviceContext& dc) const
{
    dc.SetPixel(m_x1, m_y1, m_color & 0x00FFFFFFu);
}
