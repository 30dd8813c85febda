// Rectangles and ellipses: the brush fills the inside, the pen paints the outline; the
// two never overlap, so an inverting operation changes each pixel once.
#include <algorithm>
#include <cstdint>

#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterRows.h"
#include "platform/raster/ShapeRows.h"

namespace {

bool InRange(int v)
{
    return v >= -kMaxShapeCoordinate && v <= kMaxShapeCoordinate;
}

// Indices count from 0 along the outline: the first kPenDotLength indices are dots, the next
// kPenDotLength are gaps, and the pattern repeats.
bool IsDot(long long index)
{
    return index % (2 * kPenDotLength) < kPenDotLength;
}

// A dotted ellipse up to this size has its dots counted around its whole outline; a larger
// one only around the part that can be seen.
constexpr int kMaxOrderedOutline = 1 << 14;

} // namespace

bool DeviceContext::Rectangle(int x1, int y1, int x2, int y2)
{
    return DrawShape(x1, y1, x2, y2, false);
}

bool DeviceContext::Ellipse(int x1, int y1, int x2, int y2)
{
    return DrawShape(x1, y1, x2, y2, true);
}

// Both public shapes come here. The box is checked and normalized, then grown by the pen width.
// Each row is then painted as brush inside plus pen on the left and right pieces. A dotted outline
// is painted afterwards, in outline order.
bool DeviceContext::DrawShape(int x1, int y1, int x2, int y2, bool ellipse)
{
    if (!m_bitmap) return false;
    if (!InRange(x1) || !InRange(y1) || !InRange(x2) || !InRange(y2)) return false;
    const Rect box = Rect{x1, y1, x2, y2}.Normalized();
    // A box with no area draws nothing but still counts as success.
    if (box.IsEmpty()) return true;

    const bool nullPen = m_pen.style == PS_NULL;
    const bool dotted = m_pen.style == PS_DOT && m_pen.width <= 1;
    // Null and dotted pens count as width 1 so the outline is not widened; other widths are capped
    // at kMaxShapeCoordinate.
    const int width = (nullPen || dotted) ? 1 : std::min(m_pen.width, kMaxShapeCoordinate);
    Rect outer = box;
    if (nullPen) {
        // Without an outline the shape ends one pixel short on the right and bottom.
        outer = {box.left, box.top, box.right - 1, box.bottom - 1};
    } else if (m_pen.style != PS_INSIDEFRAME && width > 1) {
        // For example, with width 4 and box.left 10, outer.left is 8 and right grows by 1; with
        // width 3 both sides grow by 1.
        outer = {box.left - width / 2, box.top - width / 2, box.right + (width - 1) / 2,
                 box.bottom + (width - 1) / 2};
    }
    // A null-pen box one pixel wide or tall ends up empty here.
    if (outer.IsEmpty()) return true;

    const Rect clip = GetClipBox();
    const bool fill = !m_brush.IsHollow();
    const std::uint32_t brush = SurfaceValue(*m_bitmap, m_brush.color);
    const std::uint32_t pen = PenValue();
    const int yEnd = std::min(outer.bottom, clip.bottom);
    for (int y = std::max(outer.top, clip.top); y < yEnd; ++y) {
        if (nullPen) {
            const RowSpan row = ShapeRow(outer, ellipse, y);
            if (fill) PaintClippedRun(row.x0, row.x1, y, brush, clip);
            continue;
        }
        // With a pen, each row splits into an inside span for the brush and left and right spans
        // for the outline, so the brush and pen never overlap.
        const OutlineRow row = SplitShapeRow(outer, ellipse, width, y);
        if (fill) PaintClippedRun(row.inside.x0, row.inside.x1, y, brush, clip);
        // The dotted outline is left to DrawDottedOutline so its dots follow the outline's order
        // rather than the row order.
        if (dotted) continue;
        PaintClippedRun(row.left.x0, row.left.x1, y, pen, clip);
        PaintClippedRun(row.right.x0, row.right.x1, y, pen, clip);
    }
    if (dotted) DrawDottedOutline(outer, ellipse, clip);
    return true;
}

// The dots run around the outline clockwise: a rectangle's from its top-left pixel, an
// ellipse's from its rightmost point.
void DeviceContext::DrawDottedOutline(const Rect& box, bool ellipse, const Rect& clip)
{
    const std::uint32_t pen = PenValue();
    const std::uint32_t gap = GapValue();
    const bool gaps = PaintsGaps();
    auto paint = [&](long long index, int x, int y) {
        if (!clip.Contains(x, y)) return;
        if (IsDot(index))
            PaintClippedRun(x, x, y, pen, clip);
        else if (gaps)
            PaintClippedRun(x, x, y, gap, clip);
    };

    if (!ellipse) {
        const long long w = box.Width();
        const long long h = box.Height();
        const int l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
        const int xLo = std::max(l, clip.left), xHi = std::min(r, clip.right - 1);
        const int yLo = std::max(t + 1, clip.top), yHi = std::min(b, clip.bottom - 1);
        // On a rectangle a pixel's index comes from its position, not from how many pixels were
        // painted, so clipping never shifts the dots. For example, with w 4 and h 3, the indices
        // run: top 0–3, right 4–5, bottom 6–8, left 9.
        for (int x = xLo; x <= xHi; ++x) paint(x - l, x, t);
        for (int y = yLo; y <= yHi; ++y) paint(w + (y - t - 1), r, y);
        // A rectangle one row tall has its bottom on its top row, already painted; likewise the
        // left column when w is 1.
        if (h > 1)
            for (int x = xHi == r ? r - 1 : xHi; x >= xLo; --x)
                paint(w + h - 1 + (r - 1 - x), x, b);
        if (w > 1)
            for (int y = std::min(b - 1, yHi); y >= yLo; --y)
                paint(2 * w + h - 2 + (b - 1 - y), l, y);
        return;
    }

    Rect visit = box;
    // Past kMaxOrderedOutline, only the points inside the clip are collected and ordered, so
    // indices count from the first visible point.
    if (box.Width() > kMaxOrderedOutline || box.Height() > kMaxOrderedOutline)
        visit = Intersect(box, clip);
    std::vector<Point>& points = m_scratchPoints;
    points.clear();
    for (int y = visit.top; y < visit.bottom; ++y) {
        const OutlineRow row = SplitShapeRow(box, true, 1, y);
        for (const RowSpan& run : {row.left, row.right}) {
            const int xEnd = std::min(run.x1, visit.right - 1);
            for (int x = std::max(run.x0, visit.left); x <= xEnd; ++x) points.push_back({x, y});
        }
    }
    // Order by angle around the centre, exactly, in doubled coordinates.
    const long long cx = static_cast<long long>(box.left) + box.right - 1;
    const long long cy = static_cast<long long>(box.top) + box.bottom - 1;
    auto half = [&](const Point& p) {
        const long long dx = 2LL * p.x - cx, dy = 2LL * p.y - cy;
        // Half 0 holds the points below the centre (y grows downward) plus those exactly right of
        // it. Within a half, a positive cross product puts b clockwise on screen from a, starting
        // at the rightmost point.
        return (dy > 0 || (dy == 0 && dx > 0)) ? 0 : 1;
    };
    std::sort(points.begin(), points.end(), [&](const Point& a, const Point& b) {
        const int ha = half(a), hb = half(b);
        if (ha != hb) return ha < hb;
        const long long ax = 2LL * a.x - cx, ay = 2LL * a.y - cy;
        const long long bx = 2LL * b.x - cx, by = 2LL * b.y - cy;
        const long long cross = ax * by - ay * bx;
        if (cross != 0) return cross > 0;
        // Points on the same ray are ordered nearer first, which keeps the sort's ordering
        // consistent.
        return ax * ax + ay * ay < bx * bx + by * by;
    });
    for (std::size_t i = 0; i < points.size(); ++i)
        paint(static_cast<long long>(i), points[i].x, points[i].y);
}
