#include "cli/Composition.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr Rect kCanvasRect{0, 0, kPanelWidth, kPanelHeight};
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

Composition::Composition(const PanelFrame& base)
    : m_canvas(kPanelWidth, kPanelHeight, 1, base.data()), m_window(kPanelWidth, kPanelHeight, 32)
{
}

DeviceContext& Composition::BeginLayer()
{
    m_paint = DeviceContext(&m_window);
    m_paint.SelectPen(Pen());
    m_paint.SelectBrush(StockBrush(WHITE_BRUSH));
    m_paint.SetROP2(R2_COPYPEN);
    m_paint.SetBkColor(kWhite);
    m_paint.MoveTo(0, 0);
    m_paint.SetClipRect(kCanvasRect);
    m_paint.PatBlt(0, 0, kPanelWidth, kPanelHeight, WHITENESS);
    return m_paint;
}

void Composition::CommitLayer()
{
    // A fresh context on the window: white, its background colour, reads as 1.
    const DeviceContext window(&m_window);
    DeviceContext(&m_canvas).BitBlt(0, 0, kPanelWidth, kPanelHeight, window, 0, 0, SRCAND);
}

void Composition::PlaceImage(const PanelFrame& image, int width, int height, Point at)
{
    DeviceContext& paint = BeginLayer();
    Bitmap corner(kPanelWidth, kPanelHeight, 1, image.data());
    const DeviceContext layer(&corner);
    // Wider than int: the position may lie anywhere, the size comes from a file.
    if (static_cast<long long>(at.x) + width > 0 && static_cast<long long>(at.y) + height > 0) {
        paint.BitBlt(at.x, at.y, width, height, layer, 0, 0, SRCAND);
        DeviceContext(&m_canvas).BitBlt(at.x, at.y, kPanelWidth, kPanelHeight, paint, at.x, at.y,
                                        SRCAND);
    }
}

void Composition::PlaceBitmapFile(const Bitmap& file, Point at)
{
    DeviceContext& paint = BeginLayer();
    // The context only reads the file's bits.
    const DeviceContext layer(const_cast<Bitmap*>(&file));
    const long long fileW = file.Width();
    const long long fileH = file.Height();
    const long long h =
        at.y + fileH < kPanelHeight ? fileH : kPanelHeight - static_cast<long long>(at.y);
    const long long w =
        at.x + fileW < kPanelWidth ? fileW : kPanelWidth - static_cast<long long>(at.x);
    if (file.IsEmpty() || w <= 0 || h <= 0) return;
    const int cw = static_cast<int>(std::min<long long>(w, INT32_MAX));
    const int ch = static_cast<int>(std::min<long long>(h, INT32_MAX));
    DeviceContext canvas(&m_canvas);
    canvas.BitBlt(at.x, at.y, cw, ch, layer, 0, 0, SRCAND);
    paint.BitBlt(at.x, at.y, cw, ch, canvas, at.x, at.y, SRCAND);
}

PanelFrame Composition::Canvas() const
{
    PanelFrame frame;
    m_canvas.GetBitmapBits(frame.size(), frame.data());
    return frame;
}
