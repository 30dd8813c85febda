/*
 * Holds the selected bitmap, pen, brush and drawing modes, each setter returning the old value to
 * be selected back. Clipping is kept as an optional rectangle that GetClipBox intersects with the
 * bitmap's bounds on every call, so drawing never leaves the bitmap. PaintClippedRun is the shared
 * step that line and shape drawing use to paint a clipped horizontal run with the current raster
 * operation.
 */
#include "platform/raster/DeviceContext.h"

#include <algorithm>

#include "platform/raster/RasterRows.h"

Bitmap* DeviceContext::SelectBitmap(Bitmap* bitmap)
{
    Bitmap* previous = m_bitmap;
    m_bitmap = bitmap;
    return previous;
}

Pen DeviceContext::SelectPen(const Pen& pen)
{
    Pen previous = m_pen;
    m_pen = pen;
    return previous;
}

Brush DeviceContext::SelectBrush(const Brush& brush)
{
    Brush previous = m_brush;
    m_brush = brush;
    return previous;
}

int DeviceContext::SetROP2(int rop)
{
    const int previous = m_rop2;
    // An out-of-range operation is ignored, but the current one is still returned.
    if (rop >= R2_BLACK && rop <= R2_WHITE) m_rop2 = rop;
    return previous;
}

COLORREF DeviceContext::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_bkColor;
    // Only the low 24 bits are kept.
    m_bkColor = color & 0x00FFFFFFu;
    return previous;
}

int DeviceContext::SetBkMode(int mode)
{
    const int previous = m_bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE) m_bkMode = mode;
    return previous;
}

void DeviceContext::SetClipRect(const Rect& rect)
{
    m_clip = rect.Normalized();
    m_hasClip = true;
}

void DeviceContext::IntersectClipRect(const Rect& rect)
{
    // With no clip yet, narrowing starts from the given rectangle itself.
    if (!m_hasClip) {
        SetClipRect(rect);
        return;
    }
    m_clip = Intersect(m_clip, rect.Normalized());
}

void DeviceContext::ClearClip()
{
    m_hasClip = false;
    m_clip = {};
}

Rect DeviceContext::GetClipBox() const
{
    // With no bitmap the box is empty, so SetPixel returns CLR_INVALID before it would dereference
    // m_bitmap.
    if (!m_bitmap || m_bitmap->IsEmpty()) return {};
    const Rect bounds{0, 0, m_bitmap->Width(), m_bitmap->Height()};
    return m_hasClip ? Intersect(bounds, m_clip) : bounds;
}

Point DeviceContext::MoveTo(int x, int y)
{
    const Point previous = m_position;
    m_position = {x, y};
    return previous;
}

COLORREF DeviceContext::SetPixel(int x, int y, COLORREF color)
{
    if (!GetClipBox().Contains(x, y)) return CLR_INVALID;
    m_bitmap->SetPixelColor(x, y, color & 0x00FFFFFFu);
    // Reading back reports the colour the bitmap actually stored, which on a one-bit bitmap is
    // black or white.
    return m_bitmap->GetPixelColor(x, y);
}

COLORREF DeviceContext::GetPixel(int x, int y) const
{
    if (!GetClipBox().Contains(x, y)) return CLR_INVALID;
    return m_bitmap->GetPixelColor(x, y);
}

std::uint32_t DeviceContext::PenValue() const
{
    return SurfaceValue(*m_bitmap, m_pen.color);
}

std::uint32_t DeviceContext::GapValue() const
{
    return SurfaceValue(*m_bitmap, m_bkColor);
}

void DeviceContext::PaintClippedRun(int x0, int x1, int y, std::uint32_t value, const Rect& clip)
{
    if (y < clip.top || y >= clip.bottom) return;
    // Only x is clamped here; the row check above covers y.
    PaintRun(*m_bitmap, std::max(x0, clip.left), std::min(x1, clip.right - 1), y, value, m_rop2);
}
