#include "panel/CanvasLayers.h"

#include <algorithm>
#include <cstdint>

void StartCanvasPaint(DeviceContext& paint)
{
    paint.SelectPen(Pen());
    paint.SelectBrush(StockBrush(WHITE_BRUSH));
    paint.SetROP2(R2_COPYPEN);
    paint.SetBkColor(RGB(255, 255, 255));
    paint.MoveTo(0, 0);
    paint.SetClipRect(Rect{0, 0, kPanelWidth, kPanelHeight});
}

void MergePlacedImage(DeviceContext& paint, DeviceContext& canvas, const DeviceContext& image,
                      int width, int height, Point at)
{
    // Wider than int on purpose: the coordinates are typed and the size comes from a file.
    if (static_cast<long long>(at.x) + width <= 0 || static_cast<long long>(at.y) + height <= 0)
        return;
    paint.BitBlt(at.x, at.y, width, height, image, 0, 0, SRCAND);
    canvas.BitBlt(at.x, at.y, kPanelWidth, kPanelHeight, paint, at.x, at.y, SRCAND);
}

void MergeBitmapFile(DeviceContext& paint, DeviceContext& canvas, const Bitmap& file,
                     const DeviceContext& fileContext, Point at)
{
    const long long fileW = file.Width();
    const long long fileH = file.Height();
    const long long h =
        at.y + fileH < kPanelHeight ? fileH : kPanelHeight - static_cast<long long>(at.y);
    const long long w =
        at.x + fileW < kPanelWidth ? fileW : kPanelWidth - static_cast<long long>(at.x);
    if (file.IsEmpty() || w <= 0 || h <= 0) return;
    const int cw = static_cast<int>(std::min<long long>(w, INT32_MAX));
    const int ch = static_cast<int>(std::min<long long>(h, INT32_MAX));
    // AND, not a plain copy: the window shows the bitmap AND the screen beneath it, and what
    // a commit or a figure stores must be that same picture.
    canvas.BitBlt(at.x, at.y, cw, ch, fileContext, 0, 0, SRCAND);
    paint.BitBlt(at.x, at.y, cw, ch, canvas, at.x, at.y, SRCAND);
}
