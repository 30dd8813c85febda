// Block transfers. Each destination row is built from the source row it maps to, byte by
// byte between one-bit bitmaps and pixel by pixel otherwise; nothing is allocated per
// pixel (the column map lives in the context and is reused).
#include <algorithm>
#include <cstdint>

#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterRows.h"

namespace {

std::uint8_t ByteAt(const std::uint8_t* row, int stride, long long index)
{
    return (index >= 0 && index < stride) ? row[index] : 0;
}

// Eight source bits starting at bit position pos of a one-bit row (bits outside read 0).
std::uint8_t BitsAt(const std::uint8_t* row, int stride, long long pos)
{
    const long long byte = pos >> 3;
    const int shift = static_cast<int>(pos & 7);
    const unsigned hi = ByteAt(row, stride, byte);
    if (shift == 0) return static_cast<std::uint8_t>(hi);
    const unsigned lo = ByteAt(row, stride, byte + 1);
    return static_cast<std::uint8_t>((hi << shift) | (lo >> (8 - shift)));
}

bool MonoBit(const std::uint8_t* row, int x)
{
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

} // namespace

bool DeviceContext::PatBlt(int x, int y, int width, int height, RasterOp rop)
{
    if (RopUsesSource(rop)) return false;
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return Transfer(x, y, width, height, nullptr, 0, 0, width, height, rop);
}

bool DeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext& src, int srcX,
                           int srcY, RasterOp rop)
{
    if (width <= 0 || height <= 0) return false;
    return Transfer(x, y, width, height, &src, srcX, srcY, width, height, rop);
}

bool DeviceContext::StretchBlt(int x, int y, int width, int height, const DeviceContext& src,
                               int srcX, int srcY, int srcWidth, int srcHeight, RasterOp rop)
{
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return false;
    return Transfer(x, y, width, height, &src, srcX, srcY, srcWidth, srcHeight, rop);
}

bool DeviceContext::Transfer(int x, int y, int width, int height, const DeviceContext* src,
                             int srcX, int srcY, int srcWidth, int srcHeight, RasterOp rop)
{
    if (!m_bitmap) return false;
    const bool usesSource = RopUsesSource(rop);
    const Bitmap* sb = usesSource && src ? src->m_bitmap : nullptr;
    if (usesSource && (!sb || sb->IsEmpty())) return false;
    if (RopUsesPattern(rop) && m_brush.IsHollow()) return true;

    const Rect target{
        x, y, static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, INT32_MAX)),
        static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, INT32_MAX))};
    const Rect dest = Intersect(target, GetClipBox());
    if (dest.IsEmpty()) return true;

    if (sb == m_bitmap && sb) {
        // Reading and writing the same pixels: work from a copy of the source.
        Bitmap copy = *sb;
        DeviceContext from(&copy);
        from.SetBkColor(src->m_bkColor);
        return Transfer(x, y, width, height, &from, srcX, srcY, srcWidth, srcHeight, rop);
    }

    const bool stretched = srcWidth != width || srcHeight != height;
    auto srcColumn = [&](int dx) -> long long {
        const long long i = static_cast<long long>(dx) - x;
        return srcX + (stretched ? FloorDiv(i * srcWidth, width) : i);
    };
    auto srcRow = [&](int dy) -> long long {
        const long long i = static_cast<long long>(dy) - y;
        return srcY + (stretched ? FloorDiv(i * srcHeight, height) : i);
    };

    // Destination columns whose source column exists (the mapping is monotone).
    int x0 = dest.left, x1 = dest.right - 1;
    if (sb) {
        while (x0 <= x1 && srcColumn(x0) < 0) ++x0;
        while (x0 <= x1 && srcColumn(x1) >= sb->Width()) --x1;
        if (x0 > x1) return true;
        if (stretched) {
            m_scratchColumns.resize(static_cast<std::size_t>(x1 - x0 + 1));
            for (int dx = x0; dx <= x1; ++dx)
                m_scratchColumns[dx - x0] = static_cast<int>(srcColumn(dx));
        }
    }
    auto column = [&](int dx) -> int {
        return stretched ? m_scratchColumns[dx - x0] : static_cast<int>(srcColumn(dx));
    };

    const bool destMono = m_bitmap->IsMono();
    const std::uint32_t pattern = SurfaceValue(*m_bitmap, m_brush.color);
    const std::uint32_t destBk = SurfaceValue(*m_bitmap, m_bkColor);
    const std::uint32_t srcBk = src ? ColorToPixel32(src->m_bkColor) & 0x00FFFFFFu : 0;
    const std::size_t count = static_cast<std::size_t>(x1 - x0 + 1);
    m_scratchRow.resize(destMono ? static_cast<std::size_t>(m_bitmap->Stride()) : count);

    for (int dy = dest.top; dy < dest.bottom; ++dy) {
        const std::uint8_t* srow = nullptr;
        if (sb) {
            const long long sy = srcRow(dy);
            if (sy < 0 || sy >= sb->Height()) continue;
            srow = sb->Row(static_cast<int>(sy));
        }
        const auto* scolors = reinterpret_cast<const std::uint32_t*>(srow);

        if (destMono) {
            // Source bits gathered into bytes laid out as the destination row's.
            std::uint32_t* bytes = m_scratchRow.data();
            const int first = x0 >> 3, last = x1 >> 3;
            if (!sb) {
                std::fill(bytes + first, bytes + last + 1, 0u);
            } else if (sb->IsMono() && !stretched) {
                const long long shift = srcColumn(x0) - x0;
                for (int i = first; i <= last; ++i)
                    bytes[i] = BitsAt(srow, sb->Stride(), 8LL * i + shift);
            } else if (!stretched) {
                std::fill(bytes + first, bytes + last + 1, 0u);
                const long long shift = srcColumn(x0) - x0;
                for (int dx = x0; dx <= x1; ++dx)
                    if ((scolors[dx + shift] & 0x00FFFFFFu) == srcBk)
                        bytes[dx >> 3] |= 0x80u >> (dx & 7);
            } else {
                std::fill(bytes + first, bytes + last + 1, 0u);
                for (int dx = x0; dx <= x1; ++dx) {
                    const int sx = column(dx);
                    const bool white =
                        sb->IsMono() ? MonoBit(srow, sx) : (scolors[sx] & 0x00FFFFFFu) == srcBk;
                    if (white) bytes[dx >> 3] |= 0x80u >> (dx & 7);
                }
            }
            std::uint8_t* drow = m_bitmap->Row(dy);
            auto apply = [&](auto op) {
                for (int i = first; i <= last; ++i) {
                    std::uint8_t mask = 0xFF;
                    if (i == first) mask &= static_cast<std::uint8_t>(0xFF >> (x0 & 7));
                    if (i == last) mask &= static_cast<std::uint8_t>(0xFF00 >> ((x1 & 7) + 1));
                    const auto r = static_cast<std::uint8_t>(op(bytes[i], drow[i]));
                    drow[i] = static_cast<std::uint8_t>((r & mask) | (drow[i] & ~mask));
                }
            };
            if (rop == SRCCOPY)
                apply([](std::uint32_t src, std::uint32_t) { return src; });
            else if (rop == SRCAND)
                apply([](std::uint32_t src, std::uint32_t dst) { return src & dst; });
            else
                apply([&](std::uint32_t src, std::uint32_t dst) {
                    return ApplyRop3(rop, pattern, src, dst);
                });
            continue;
        }

        // Source pixels as destination colours, then combined in one pass.
        std::uint32_t* s = m_scratchRow.data();
        if (!sb) {
            std::fill(s, s + count, 0u);
        } else if (sb->IsMono() && !stretched) {
            // Eight pixels from each source byte.
            const long long sx0 = srcColumn(x0);
            std::size_t i = 0;
            for (; i + 8 <= count; i += 8) {
                const unsigned bits = BitsAt(srow, sb->Stride(), sx0 + static_cast<long long>(i));
                for (unsigned k = 0; k < 8; ++k)
                    s[i + k] = destBk & (0u - ((bits >> (7 - k)) & 1u));
            }
            for (; i < count; ++i)
                s[i] =
                    MonoBit(srow, static_cast<int>(sx0 + static_cast<long long>(i))) ? destBk : 0u;
        } else if (sb->IsMono()) {
            for (int dx = x0; dx <= x1; ++dx) s[dx - x0] = MonoBit(srow, column(dx)) ? destBk : 0u;
        } else if (!stretched) {
            const std::uint32_t* from = scolors + srcColumn(x0);
            for (std::size_t i = 0; i < count; ++i) s[i] = from[i];
        } else {
            for (int dx = x0; dx <= x1; ++dx) s[dx - x0] = scolors[column(dx)];
        }
        std::uint32_t* d = m_bitmap->Pixels32(dy) + x0;
        switch (rop) {
        case SRCCOPY:
            for (std::size_t i = 0; i < count; ++i) d[i] = s[i] | 0xFF000000u;
            break;
        case SRCAND:
            for (std::size_t i = 0; i < count; ++i) d[i] = (d[i] & s[i]) | 0xFF000000u;
            break;
        case WHITENESS:
            std::fill(d, d + count, 0xFFFFFFFFu);
            break;
        case BLACKNESS:
            std::fill(d, d + count, 0xFF000000u);
            break;
        default:
            for (std::size_t i = 0; i < count; ++i)
                d[i] = (ApplyRop3(rop, pattern, s[i], d[i]) & 0x00FFFFFFu) | 0xFF000000u;
        }
    }
    return true;
}
