// Block transfers. Each destination row is built from the source row it maps to: whole bytes
// between one-bit bitmaps; from a one-bit source into a 32-bit bitmap eight pixels at a
// time, each source byte giving the masks of its eight pixels from a table; from a 32-bit
// source into a one-bit bitmap eight pixels to a byte, compared four at a time; pixel by
// pixel only when stretching, where a source row repeated on the next destination row is
// built once. Row buffers live on the stack (the context keeps larger ones), so a transfer
// does not allocate.
#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterRows.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

// Rows of up to this many pixels are built in buffers on the stack.
constexpr std::size_t kStackPixels = 1024;

// Entry b: for each of the eight pixels of the one-bit byte b, most significant bit first,
// all ones where its bit is set and zero where it is clear.
using ByteMasks = std::array<std::array<std::uint32_t, 8>, 256>;
constexpr ByteMasks MakeByteMasks()
{
    ByteMasks masks{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned k = 0; k < 8; ++k) masks[b][k] = ((b >> (7 - k)) & 1u) ? 0xFFFFFFFFu : 0u;
    return masks;
}
constexpr ByteMasks kByteMasks = MakeByteMasks();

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

// One bit for each of the eight pixels at p, most significant first: set where the colour
// bits equal key.
std::uint8_t PackEight(const std::uint32_t* p, std::uint32_t key)
{
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(static_cast<int>(kColourBits));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(key));
    const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), colour);
    const __m128i b =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), colour);
    const int first = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, wanted)));
    const int second = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(b, wanted)));
    // The comparison puts the leftmost pixel in bit 0; a one-bit row has it in bit 7.
    static constexpr std::uint8_t kReversed[16] = {0, 8, 4, 12, 2, 10, 6, 14,
                                                   1, 9, 5, 13, 3, 11, 7, 15};
    return static_cast<std::uint8_t>((kReversed[first] << 4) | kReversed[second]);
#else
    unsigned bits = 0;
    for (int k = 0; k < 8; ++k) bits = (bits << 1) | ((p[k] & kColourBits) == key ? 1u : 0u);
    return static_cast<std::uint8_t>(bits);
#endif
}

// Eight pixels of a 32-bit row from the masks of a one-bit byte: AND (the row keeps its
// colour where the bit is set and the background allows) or copy (black or the background).
void AndEight(std::uint32_t* d, const std::uint32_t* mask, std::uint32_t bk)
{
#if defined(__SSE2__)
    const __m128i background = _mm_set1_epi32(static_cast<int>(bk));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    auto* out = reinterpret_cast<__m128i*>(d);
    const auto* in = reinterpret_cast<const __m128i*>(mask);
    for (int half = 0; half < 2; ++half) {
        const __m128i m = _mm_and_si128(_mm_loadu_si128(in + half), background);
        _mm_storeu_si128(out + half,
                         _mm_or_si128(_mm_and_si128(_mm_loadu_si128(out + half), m), opaque));
    }
#else
    for (int k = 0; k < 8; ++k) d[k] = (d[k] & (mask[k] & bk)) | kOpaque;
#endif
}

void CopyEight(std::uint32_t* d, const std::uint32_t* mask, std::uint32_t bk)
{
#if defined(__SSE2__)
    const __m128i background = _mm_set1_epi32(static_cast<int>(bk));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    auto* out = reinterpret_cast<__m128i*>(d);
    const auto* in = reinterpret_cast<const __m128i*>(mask);
    for (int half = 0; half < 2; ++half)
        _mm_storeu_si128(
            out + half,
            _mm_or_si128(_mm_and_si128(_mm_loadu_si128(in + half), background), opaque));
#else
    for (int k = 0; k < 8; ++k) d[k] = (mask[k] & bk) | kOpaque;
#endif
}

// What one transfer needs to build and combine its rows.
struct RowPlan
{
    const Bitmap* source = nullptr; // null for operations without a source
    int x0 = 0, x1 = 0;             // destination columns painted, both included
    long long shift = 0;            // plain transfers: source column = destination column + shift
    const int* columns = nullptr;   // stretched transfers: source column of x0, x0 + 1, ...
    // Magnified one-bit sources: how many destination columns each source column from
    // columns[0] on fills, span of them.
    const int* runs = nullptr;
    std::size_t span = 0;
    RasterOp rop = SRCCOPY;
    std::uint32_t pattern = 0; // the brush as the destination stores it
    std::uint32_t destBk = 0;  // a one-bit 1 on a 32-bit destination
    std::uint32_t srcBk = 0;   // the colour that becomes a one-bit 1

    std::size_t Count() const { return static_cast<std::size_t>(x1 - x0 + 1); }
};

// The source bits of bytes first..last of a one-bit destination row into bytes[0 ..].
void GatherBits(const RowPlan& p, const std::uint8_t* srow, std::uint8_t* bytes)
{
    const int first = p.x0 >> 3, last = p.x1 >> 3;
    const std::size_t n = static_cast<std::size_t>(last - first + 1);
    if (!p.source) {
        std::fill_n(bytes, n, 0);
        return;
    }
    const Bitmap& sb = *p.source;
    if (sb.IsMono() && !p.columns) {
        if ((p.shift & 7) == 0) {
            // Whole source bytes: the ones on the row copied at once, any others read 0.
            const long long from = first + (p.shift >> 3);
            const long long begin = std::max<long long>(from, 0);
            const long long end = std::min<long long>(from + static_cast<long long>(n), sb.Stride());
            if (begin >= end) {
                std::fill_n(bytes, n, 0);
                return;
            }
            std::fill_n(bytes, static_cast<std::size_t>(begin - from), 0);
            std::copy(srow + begin, srow + end, bytes + (begin - from));
            std::fill(bytes + (end - from), bytes + n, 0);
        } else {
            for (int i = first; i <= last; ++i)
                bytes[i - first] = BitsAt(srow, sb.Stride(), 8LL * i + p.shift);
        }
        return;
    }
    std::fill_n(bytes, n, 0);
    auto setBit = [&](int dx) {
        bytes[(dx >> 3) - first] |= static_cast<std::uint8_t>(0x80u >> (dx & 7));
    };
    if (sb.IsMono() && p.runs) {
        // Magnified: each white source pixel sets its run of destination bits, a byte at a
        // time where the run covers one whole.
        int dx = p.x0;
        for (std::size_t j = 0; j < p.span; ++j) {
            const int end = dx + p.runs[j];
            if (MonoBit(srow, p.columns[0] + static_cast<int>(j))) {
                for (; dx < end && (dx & 7) != 0; ++dx) setBit(dx);
                for (; dx + 8 <= end; dx += 8) bytes[(dx >> 3) - first] = 0xFF;
                for (; dx < end; ++dx) setBit(dx);
            }
            dx = end;
        }
        return;
    }
    if (p.columns) {
        const auto* scolours = reinterpret_cast<const std::uint32_t*>(srow);
        for (int dx = p.x0; dx <= p.x1; ++dx) {
            const int sx = p.columns[dx - p.x0];
            const bool white =
                sb.IsMono() ? MonoBit(srow, sx) : (scolours[sx] & kColourBits) == p.srcBk;
            if (white) setBit(dx);
        }
        return;
    }
    // A 32-bit source, not stretched: whole destination bytes eight pixels at a time.
    const std::uint32_t* from = reinterpret_cast<const std::uint32_t*>(srow) + (p.x0 + p.shift);
    auto white = [&](int dx) { return (from[dx - p.x0] & kColourBits) == p.srcBk; };
    int dx = p.x0;
    for (; dx <= p.x1 && (dx & 7) != 0; ++dx)
        if (white(dx)) setBit(dx);
    for (; dx + 7 <= p.x1; dx += 8)
        bytes[(dx >> 3) - first] = PackEight(from + (dx - p.x0), p.srcBk);
    for (; dx <= p.x1; ++dx)
        if (white(dx)) setBit(dx);
}

// Combines the gathered bytes with pixels x0..x1 of a one-bit destination row: the edge
// bytes through masks, the bytes between them whole.
void CombineBits(const RowPlan& p, const std::uint8_t* bytes, std::uint8_t* drow)
{
    const int first = p.x0 >> 3, last = p.x1 >> 3;
    const auto firstMask = static_cast<std::uint8_t>(0xFF >> (p.x0 & 7));
    const auto lastMask = static_cast<std::uint8_t>(0xFF00 >> ((p.x1 & 7) + 1));
    auto apply = [&](auto op) {
        auto edge = [&](int i, std::uint8_t mask) {
            const auto r = static_cast<std::uint8_t>(op(bytes[i - first], drow[i]));
            drow[i] = static_cast<std::uint8_t>((r & mask) | (drow[i] & ~mask));
        };
        if (first == last) {
            edge(first, static_cast<std::uint8_t>(firstMask & lastMask));
            return;
        }
        edge(first, firstMask);
        for (int i = first + 1; i < last; ++i)
            drow[i] = static_cast<std::uint8_t>(op(bytes[i - first], drow[i]));
        edge(last, lastMask);
    };
    if (p.rop == SRCCOPY)
        apply([](std::uint32_t src, std::uint32_t) { return src; });
    else if (p.rop == SRCAND)
        apply([](std::uint32_t src, std::uint32_t dst) { return src & dst; });
    else if (p.rop == WHITENESS)
        apply([](std::uint32_t, std::uint32_t) { return 0xFFu; });
    else if (p.rop == BLACKNESS)
        apply([](std::uint32_t, std::uint32_t) { return 0u; });
    else
        apply([&](std::uint32_t src, std::uint32_t dst) {
            return ApplyRop3(p.rop, p.pattern, src, dst);
        });
}

// A one-bit source row, not stretched, copied or ANDed straight into a 32-bit row from x0.
void MonoIntoColour(const RowPlan& p, const std::uint8_t* srow, std::uint32_t* d)
{
    const int stride = p.source->Stride();
    const long long sx0 = p.x0 + p.shift;
    const std::size_t count = p.Count();
    const std::uint32_t bk = p.destBk;
    // Source column sx0 is on the bitmap (the caller trimmed the columns), and so is every
    // whole group of eight from it.
    const std::uint8_t* aligned = (sx0 & 7) == 0 ? srow + (sx0 >> 3) : nullptr;
    auto sourceByte = [&](std::size_t i) {
        return aligned ? aligned[i >> 3] : BitsAt(srow, stride, sx0 + static_cast<long long>(i));
    };
    std::size_t i = 0;
    if (p.rop == SRCAND) {
        for (; i + 8 <= count; i += 8) AndEight(d + i, kByteMasks[sourceByte(i)].data(), bk);
        for (; i < count; ++i) {
            const bool white = MonoBit(srow, static_cast<int>(sx0 + static_cast<long long>(i)));
            d[i] = (d[i] & (white ? bk : 0u)) | kOpaque;
        }
    } else {
        for (; i + 8 <= count; i += 8) CopyEight(d + i, kByteMasks[sourceByte(i)].data(), bk);
        for (; i < count; ++i)
            d[i] = (MonoBit(srow, static_cast<int>(sx0 + static_cast<long long>(i))) ? bk : 0u) |
                   kOpaque;
    }
}

// The source pixels of a destination row as destination colours, from x0, into s.
void BuildColours(const RowPlan& p, const std::uint8_t* srow, std::uint32_t* s)
{
    const std::size_t count = p.Count();
    if (!p.source) {
        std::fill_n(s, count, 0u);
        return;
    }
    const Bitmap& sb = *p.source;
    const auto* scolours = reinterpret_cast<const std::uint32_t*>(srow);
    if (sb.IsMono() && !p.columns) {
        const long long sx0 = p.x0 + p.shift;
        std::size_t i = 0;
        for (; i + 8 <= count; i += 8) {
            const std::uint32_t* m =
                kByteMasks[BitsAt(srow, sb.Stride(), sx0 + static_cast<long long>(i))].data();
            for (std::size_t k = 0; k < 8; ++k) s[i + k] = m[k] & p.destBk;
        }
        for (; i < count; ++i)
            s[i] = MonoBit(srow, static_cast<int>(sx0 + static_cast<long long>(i))) ? p.destBk : 0u;
    } else if (sb.IsMono() && p.runs) {
        // Magnified: each source pixel becomes a colour once and fills its run.
        std::uint32_t* out = s;
        for (std::size_t j = 0; j < p.span; j += 8) {
            const std::uint32_t* m =
                kByteMasks[BitsAt(srow, sb.Stride(), p.columns[0] + static_cast<long long>(j))]
                    .data();
            const std::size_t n = std::min<std::size_t>(8, p.span - j);
            for (std::size_t k = 0; k < n; ++k)
                out = std::fill_n(out, p.runs[j + k], m[k] & p.destBk);
        }
    } else if (sb.IsMono()) {
        for (std::size_t i = 0; i < count; ++i) s[i] = MonoBit(srow, p.columns[i]) ? p.destBk : 0u;
    } else if (!p.columns) {
        std::copy_n(scolours + p.x0 + p.shift, count, s);
    } else {
        for (std::size_t i = 0; i < count; ++i) s[i] = scolours[p.columns[i]];
    }
}

// Combines source colours s with a 32-bit row from x0.
void CombineColours(const RowPlan& p, const std::uint32_t* s, std::uint32_t* d)
{
    const std::size_t count = p.Count();
    std::size_t i = 0;
    switch (p.rop) {
    case SRCCOPY:
#if defined(__SSE2__)
        for (const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque)); i + 4 <= count;
             i += 4) {
            const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(from, opaque));
        }
#endif
        for (; i < count; ++i) d[i] = s[i] | kOpaque;
        break;
    case SRCAND:
#if defined(__SSE2__)
        for (const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque)); i + 4 <= count;
             i += 4) {
            const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            auto* to = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(to, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(to), from), opaque));
        }
#endif
        for (; i < count; ++i) d[i] = (d[i] & s[i]) | kOpaque;
        break;
    case WHITENESS:
        std::fill_n(d, count, 0xFFFFFFFFu);
        break;
    case BLACKNESS:
        std::fill_n(d, count, kOpaque);
        break;
    default:
        for (std::size_t i = 0; i < count; ++i)
            d[i] = (ApplyRop3(p.rop, p.pattern, s[i], d[i]) & kColourBits) | kOpaque;
    }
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

    RowPlan plan;
    plan.source = sb;
    plan.rop = rop;
    plan.pattern = SurfaceValue(*m_bitmap, m_brush.color);
    plan.destBk = SurfaceValue(*m_bitmap, m_bkColor);
    plan.srcBk = src ? ColorToPixel32(src->m_bkColor) & kColourBits : 0;

    // Destination columns whose source column exists (the mapping is monotone).
    int x0 = dest.left, x1 = dest.right - 1;
    int columnStack[kStackPixels];
    int runStack[kStackPixels];
    if (sb) {
        while (x0 <= x1 && srcColumn(x0) < 0) ++x0;
        while (x0 <= x1 && srcColumn(x1) >= sb->Width()) --x1;
        if (x0 > x1) return true;
        if (stretched) {
            const std::size_t n = static_cast<std::size_t>(x1 - x0 + 1);
            int* columns = columnStack;
            if (n > kStackPixels) {
                m_scratchColumns.resize(n);
                columns = m_scratchColumns.data();
            }
            for (int dx = x0; dx <= x1; ++dx) columns[dx - x0] = static_cast<int>(srcColumn(dx));
            plan.columns = columns;
            const std::size_t span = static_cast<std::size_t>(columns[n - 1] - columns[0] + 1);
            if (sb->IsMono() && span <= n && span <= kStackPixels) {
                std::fill_n(runStack, span, 0);
                for (std::size_t i = 0; i < n; ++i) ++runStack[columns[i] - columns[0]];
                plan.runs = runStack;
                plan.span = span;
            }
        } else {
            plan.shift = static_cast<long long>(srcX) - x;
        }
    }
    plan.x0 = x0;
    plan.x1 = x1;
    const std::size_t count = plan.Count();

    const bool destMono = m_bitmap->IsMono();
    // The row built from the source; a stretched transfer repeats it on every destination
    // row that maps to the same source row.
    std::uint8_t byteStack[kStackPixels / 8 + 2];
    std::uint32_t colourStack[kStackPixels];
    std::uint8_t* bytes = byteStack;
    std::uint32_t* colours = colourStack;
    if (destMono && count > kStackPixels) {
        m_scratchBytes.resize(count / 8 + 2);
        bytes = m_scratchBytes.data();
    }
    if (!destMono && count > kStackPixels) {
        m_scratchRow.resize(count);
        colours = m_scratchRow.data();
    }
    const bool direct =
        !destMono && sb && sb->IsMono() && !stretched && (rop == SRCCOPY || rop == SRCAND);
    long long builtRow = -1;
    bool built = false;

    for (int dy = dest.top; dy < dest.bottom; ++dy) {
        const std::uint8_t* srow = nullptr;
        long long sy = 0;
        if (sb) {
            sy = srcRow(dy);
            if (sy < 0 || sy >= sb->Height()) continue;
            srow = sb->Row(static_cast<int>(sy));
        }
        const bool reuse = built && stretched && sb && sy == builtRow;
        if (destMono) {
            if (!reuse) GatherBits(plan, srow, bytes);
            CombineBits(plan, bytes, m_bitmap->Row(dy));
        } else if (direct) {
            MonoIntoColour(plan, srow, m_bitmap->Pixels32(dy) + x0);
            continue;
        } else {
            if (!reuse) BuildColours(plan, srow, colours);
            CombineColours(plan, colours, m_bitmap->Pixels32(dy) + x0);
        }
        built = true;
        builtRow = sy;
    }
    return true;
}
