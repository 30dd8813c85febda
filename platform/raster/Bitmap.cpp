/*
 * Stores pixels in a byte vector addressed row by row through the stride. Row and Pixels32 give
 * the pointers that the byte copies, single-pixel access and the one-bit export use.
 */
#include "platform/raster/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

int StrideFor(int width, int bitsPerPixel)
{
    // One-bit rows round up to whole 16-bit words: a width of 20 gives 4 bytes a row, and a width
    // of 320 gives 40.
    if (bitsPerPixel == 1) return ((width + 15) / 16) * 2;
    return width * 4;
}

} // namespace

Bitmap::Bitmap(int width, int height, int bitsPerPixel, const void* bits)
{
    // Bad arguments leave the default empty bitmap, with no bytes and a stride of zero.
    if (width <= 0 || height <= 0 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_stride = StrideFor(width, bitsPerPixel);
    m_bits.assign(static_cast<std::size_t>(m_stride) * height, 0);
    if (bitsPerPixel == 32)
        std::fill_n(Pixels32(), static_cast<std::size_t>(width) * height, 0xFF000000u);
    // Reads a full buffer's worth of bytes from bits.
    if (bits) SetBitmapBits(m_bits.size(), bits);
}

std::uint32_t* Bitmap::Pixels32(int y)
{
    return reinterpret_cast<std::uint32_t*>(Row(y));
}

const std::uint32_t* Bitmap::Pixels32(int y) const
{
    return reinterpret_cast<const std::uint32_t*>(Row(y));
}

std::size_t Bitmap::GetBitmapBits(std::size_t count, void* bits) const
{
    // The count is clamped to the buffer size; a zero count copies nothing.
    const std::size_t n = std::min(count, m_bits.size());
    if (n) std::memcpy(bits, m_bits.data(), n);
    return n;
}

std::size_t Bitmap::SetBitmapBits(std::size_t count, const void* bits)
{
    const std::size_t n = std::min(count, m_bits.size());
    if (n) std::memcpy(m_bits.data(), bits, n);
    // A window surface keeps its pixels opaque whatever was written.
    if (m_bitsPerPixel == 32)
        for (std::size_t i = 0; i < n / 4; ++i) Pixels32()[i] |= 0xFF000000u;
    return n;
}

int Bitmap::GetMonoDIBits(int startScan, int scanLines, void* bits) const
{
    if (IsEmpty() || startScan < 0 || scanLines <= 0 || startScan >= m_height) return 0;
    const int rows = std::min(scanLines, m_height - startScan);
    const int outStride = MonoDIBStride();
    auto* out = static_cast<std::uint8_t*>(bits);
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* dst = out + static_cast<std::size_t>(r) * outStride;
        std::memset(dst, 0, outStride);
        const int y = startScan + r;
        if (IsMono()) {
            // Copies the row's meaningful bytes only; the rest of the output row stays zero from
            // the memset.
            std::memcpy(dst, Row(y), (m_width + 7) / 8);
        } else {
            const std::uint32_t* src = Pixels32(y);
            for (int x = 0; x < m_width; ++x)
                if (IsNearerWhite(Pixel32ToColor(src[x]))) dst[x >> 3] |= 0x80 >> (x & 7);
        }
        // Bits past the right edge are not pixels; keep them zero.
        if (m_width & 7)
            dst[(m_width - 1) >> 3] &= static_cast<std::uint8_t>(0xFF00 >> (m_width & 7));
    }
    return rows;
}

COLORREF Bitmap::GetPixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    // A set bit reads as white, a clear one as black.
    if (IsMono()) return (Row(y)[x >> 3] & (0x80 >> (x & 7))) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return Pixel32ToColor(Pixels32(y)[x]);
}

void Bitmap::SetPixelColor(int x, int y, COLORREF color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (IsMono()) {
        std::uint8_t& b = Row(y)[x >> 3];
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
        // The colour is reduced to one bit: set when it is nearer white, cleared otherwise.
        b = IsNearerWhite(color) ? (b | mask) : (b & ~mask);
        return;
    }
    Pixels32(y)[x] = ColorToPixel32(color);
}
