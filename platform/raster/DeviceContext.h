#pragma once
// A device context: draws into the bitmap selected into it with the selected pen, brush,
// raster operation, background colour and clip rectangle, from a current position.
//
// Pixel rules (classic GDI):
// - Rectangle and Ellipse take corners in either order and cover the smaller to the larger
//   coordinate, the larger (right, bottom) edge excluded. The outline is drawn with the pen,
//   the inside with the brush; a hollow brush leaves the inside alone. A PS_INSIDEFRAME pen
//   keeps its whole width inside the box; a wider PS_SOLID pen is centred on the edge
//   pixels, the extra pixel of an even width falling up and left, as for lines.
// - LineTo draws from the current position to the end point, the end point itself excluded;
//   a pen of width w paints w pixels across the line (up or left of it first).
// - A PS_DOT pen paints its dots with the pen colour. The gaps are left alone in the
//   TRANSPARENT background mode (the default here); in the OPAQUE mode they are painted
//   with the background colour, through the same raster operation.
// - SetPixel ignores the raster operation. Nothing is drawn outside the clip rectangle or
//   the bitmap.
// - Block transfers between a one-bit and a 32-bit bitmap convert colours: a one-bit 0
//   becomes black and 1 the destination's background colour; a colour equal to the
//   source's background colour becomes 1 and any other colour 0.
//
// The context does not own the selected bitmap; it must outlive its selection.
#include <cstdint>
#include <vector>

#include "platform/raster/Bitmap.h"
#include "platform/raster/Brush.h"
#include "platform/raster/Pen.h"
#include "platform/raster/RasterColor.h"
#include "platform/raster/RasterGeometry.h"
#include "platform/raster/RasterOps.h"

// Background modes: whether the gaps of a dotted pen are painted with the background colour.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

class DeviceContext
{
public:
    // A fresh context: no bitmap, black 1-pixel solid pen, white brush, R2_COPYPEN, white
    // background in the TRANSPARENT mode, no clip, current position (0, 0).
    DeviceContext() = default;
    explicit DeviceContext(Bitmap* bitmap) : m_bitmap(bitmap) {}

    // Selection calls return what was selected before, to be selected back.
    Bitmap* SelectBitmap(Bitmap* bitmap);
    Bitmap* GetBitmap() const { return m_bitmap; }
    Pen SelectPen(const Pen& pen);
    const Pen& GetPen() const { return m_pen; }
    Brush SelectBrush(const Brush& brush);
    const Brush& GetBrush() const { return m_brush; }
    int SetROP2(int rop);
    int GetROP2() const { return m_rop2; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    // TRANSPARENT or OPAQUE: whether the gaps of a dotted pen are painted. Returns the mode
    // before; anything else is ignored.
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    // Clipping: SetClipRect replaces the clip rectangle, IntersectClipRect narrows it,
    // ClearClip removes it. GetClipBox gives what can be drawn (clip and bitmap together).
    void SetClipRect(const Rect& rect);
    void IntersectClipRect(const Rect& rect);
    void ClearClip();
    bool HasClip() const { return m_hasClip; }
    Rect GetClipBox() const;

    // Returns the previous position.
    Point MoveTo(int x, int y);
    Point GetCurrentPosition() const { return m_position; }
    bool LineTo(int x, int y);

    bool Rectangle(int x1, int y1, int x2, int y2);
    bool Rectangle(const Rect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(int x1, int y1, int x2, int y2);
    bool Ellipse(const Rect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }

    // SetPixel returns the colour the pixel got (black or white on a one-bit bitmap), or
    // CLR_INVALID when the point is outside the clip or the bitmap; so does GetPixel.
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Fills a rectangle with an operation of pattern and destination (WHITENESS,
    // BLACKNESS, PATCOPY with the brush, DSTINVERT). A negative size extends left or up.
    bool PatBlt(int x, int y, int width, int height, RasterOp rop);
    // Transfers a block from src's bitmap; pixels whose source lies outside src's bitmap
    // are left alone. Widths and heights must be positive.
    bool BitBlt(int x, int y, int width, int height, const DeviceContext& src, int srcX, int srcY,
                RasterOp rop);
    // As BitBlt, scaling the source block to the destination block by nearest pixel.
    bool StretchBlt(int x, int y, int width, int height, const DeviceContext& src, int srcX,
                    int srcY, int srcWidth, int srcHeight, RasterOp rop);

private:
    // The device value of the pen and brush colours on the selected bitmap.
    std::uint32_t PenValue() const;
    // The device value the gaps of a dotted pen are painted with, or nothing while they are
    // left alone.
    bool PaintsGaps() const { return m_bkMode == OPAQUE; }
    std::uint32_t GapValue() const;
    // Paints pixels x0..x1 of row y with the pen's raster operation, within clip.
    void PaintClippedRun(int x0, int x1, int y, std::uint32_t value, const Rect& clip);
    bool DrawShape(int x1, int y1, int x2, int y2, bool ellipse);
    void DrawDottedOutline(const Rect& box, bool ellipse, const Rect& clip);
    bool Transfer(int x, int y, int width, int height, const DeviceContext* src, int srcX, int srcY,
                  int srcWidth, int srcHeight, RasterOp rop);

    Bitmap* m_bitmap = nullptr;
    Pen m_pen;
    Brush m_brush;
    int m_rop2 = R2_COPYPEN;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = TRANSPARENT;
    bool m_hasClip = false;
    Rect m_clip;
    Point m_position;
    // Reused between calls so that dotted outlines do not allocate every time, and for rows
    // of transfers too wide for the buffers on the stack.
    std::vector<Point> m_scratchPoints;
    std::vector<int> m_scratchColumns;
    std::vector<std::uint32_t> m_scratchRow;
    std::vector<std::uint8_t> m_scratchBytes;
};
