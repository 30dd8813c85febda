/*
 * Works out, row by row and in exact integer arithmetic, which pixels a rectangle or an inscribed
 * ellipse covers. SplitShapeRow compares a row with the rows above and below it, and with the same
 * row of the box shrunk by the outline width, to cut the row into left outline, inside and right
 * outline.
 */
#include "platform/raster/ShapeRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/raster/RasterRows.h"

namespace {

// Largest d with d * d <= q.
std::uint64_t IntegerSqrt(std::uint64_t q)
{
    // The floating estimate can be off for large q; the two loops correct it either way.
    auto d = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(q)));
    while (d > 0 && d * d > q) --d;
    while ((d + 1) * (d + 1) <= q) ++d;
    return d;
}

RowSpan EllipseRow(const Rect& box, int y)
{
    const long long w = box.Width();
    const long long h = box.Height();
    const int l = box.left;
    // The middle row(s) span the box.
    const long long twiceFromMiddle = 2LL * y + 1 - (static_cast<long long>(box.top) + box.bottom);
    // |e| <= 1 picks one row for an odd height and two for an even one; e.g. top 0, bottom 4 gives
    // e = -1 at y 1 and e = 1 at y 2.
    if (twiceFromMiddle >= -1 && twiceFromMiddle <= 1) return {box.left, box.right - 1};

    // Pixel x is inside when (2x + 1 - S)^2 / w^2 + e^2 / h^2 <= 1, with S = left + right and
    // e = 2y + 1 - top - bottom; so |2x + 1 - S| <= d for the largest d with
    // d^2 h^2 <= w^2 (h^2 - e^2).
    const __int128 e = twiceFromMiddle;
    // With coordinates within kMaxShapeCoordinate, w and h stay below 2^29, so this product stays
    // below 2^116 and 128 bits keep it exact.
    const __int128 num = static_cast<__int128>(w) * w * (static_cast<__int128>(h) * h - e * e);
    const long long d = num <= 0 ? -1
                                 : static_cast<long long>(IntegerSqrt(static_cast<std::uint64_t>(
                                       num / (static_cast<__int128>(h) * h))));
    const long long s = static_cast<long long>(box.left) + box.right;
    // x0 is the ceiling of (s - 1 - d) / 2 and x1 the floor of (s - 1 + d) / 2; e.g. box (0, 0,
    // 10, 10) at y 0: e = -9, num / h^2 = 19, d = 4, s = 10, so the row covers 3..6.
    long long x0 = d < 0 ? box.right : -FloorDiv(-(s - 1 - d), 2);
    long long x1 = d < 0 ? box.left - 1 : FloorDiv(s - 1 + d, 2);
    // The middle column(s) are always in.
    const long long midLeft = l + (w - 1) / 2;
    const long long midRight = l + w / 2;
    x0 = std::min(x0, midLeft);
    x1 = std::max(x1, midRight);
    return {static_cast<int>(x0), static_cast<int>(x1)};
}

} // namespace

RowSpan ShapeRow(const Rect& box, bool ellipse, int y)
{
    if (box.IsEmpty() || y < box.top || y >= box.bottom) return {};
    if (!ellipse) return {box.left, box.right - 1};
    return EllipseRow(box, y);
}

OutlineRow SplitShapeRow(const Rect& outer, bool ellipse, int width, int y)
{
    OutlineRow out;
    const RowSpan row = ShapeRow(outer, ellipse, y);
    if (row.IsEmpty()) return out;
    const RowSpan above = ShapeRow(outer, ellipse, y - 1);
    const RowSpan below = ShapeRow(outer, ellipse, y + 1);

    int leftEnd = row.x1;
    int rightStart = row.x0;
    // With rows above and below, the left outline runs up to just before the later of their starts
    // (at least one pixel), as those pixels have no shape pixel above or below; the right side
    // mirrors it. The top and bottom rows stay outline end to end.
    if (!above.IsEmpty() && !below.IsEmpty()) {
        leftEnd = std::max(row.x0, std::max(above.x0, below.x0) - 1);
        rightStart = std::min(row.x1, std::min(above.x1, below.x1) + 1);
    }
    if (width > 1) {
        const Rect inner{outer.left + width, outer.top + width, outer.right - width,
                         outer.bottom - width};
        const RowSpan in = ShapeRow(inner, ellipse, y);
        // An empty inner row means the wide outline closes over this row, so all of it is outline.
        if (in.IsEmpty()) {
            leftEnd = row.x1;
        } else {
            leftEnd = std::max(leftEnd, in.x0 - 1);
            rightStart = std::min(rightStart, in.x1 + 1);
        }
    }
    leftEnd = std::min(leftEnd, row.x1);
    rightStart = std::max(rightStart, row.x0);
    // No pixel is left between the two parts, so the whole row is one outline span.
    if (leftEnd >= rightStart - 1) {
        out.left = row;
        return out;
    }
    out.left = {row.x0, leftEnd};
    out.right = {rightStart, row.x1};
    out.inside = {leftEnd + 1, rightStart - 1};
    return out;
}
