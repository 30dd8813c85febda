#pragma once
// A bitmap that owns its pixels: one bit a pixel (the panel's own form) or 32 bits a pixel
// (a window surface).
//
// One-bit rows are padded to a multiple of 16 bits, most significant bit leftmost, 1 white
// and 0 black; this is the layout GetBitmapBits gives and SetBitmapBits takes, so a
// 320 x 240 bitmap reads and writes as 240 rows of 40 bytes, top row first.
// 32-bit rows hold one 0xFFRRGGBB word a pixel (Qt's RGB32 layout), so a window can show
// the buffer as it stands through Pixels32() and Stride().
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/RasterColor.h"

class Bitmap
{
public:
    Bitmap() = default;
    // A bitmap of bitsPerPixel 1 or 32 (anything else gives an empty bitmap). Without bits
    // every pixel starts black; with bits they are taken as SetBitmapBits takes them.
    Bitmap(int width, int height, int bitsPerPixel, const void* bits = nullptr);
    virtual ~Bitmap() = default;
    Bitmap(const Bitmap&) = default;
    Bitmap& operator=(const Bitmap&) = default;
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;

    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    bool IsMono() const { return m_bitsPerPixel == 1; }
    int Stride() const { return m_stride; } // bytes a row
    std::size_t SizeInBytes() const { return m_bits.size(); }

    std::uint8_t* Bits() { return m_bits.data(); }
    const std::uint8_t* Bits() const { return m_bits.data(); }
    std::uint8_t* Row(int y) { return m_bits.data() + static_cast<std::size_t>(y) * m_stride; }
    const std::uint8_t* Row(int y) const
    {
        return m_bits.data() + static_cast<std::size_t>(y) * m_stride;
    }
    // Only for 32-bit bitmaps: the first pixel of row y (rows are Stride() bytes apart).
    std::uint32_t* Pixels32(int y = 0);
    const std::uint32_t* Pixels32(int y = 0) const;

    // Copies up to count bytes of the pixel rows out or in, top row first; returns the
    // number of bytes copied.
    std::size_t GetBitmapBits(std::size_t count, void* bits) const;
    std::size_t SetBitmapBits(std::size_t count, const void* bits);

    // Reads scanLines rows from startScan on as a top-down one-bit image whose colour table
    // is black (index 0) then white (index 1): rows padded to 32 bits, most significant bit
    // leftmost. A 32-bit bitmap's colours become the nearer of black and white. Returns the
    // number of rows written.
    int GetMonoDIBits(int startScan, int scanLines, void* bits) const;
    // Bytes a row of GetMonoDIBits output.
    int MonoDIBStride() const { return ((m_width + 31) / 32) * 4; }

    // Single pixels, no clipping beyond the bitmap's edges. Colours are RGB values; a
    // one-bit bitmap reads back black or white. GetPixelColor gives CLR_INVALID outside.
    COLORREF GetPixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, COLORREF color);

private:
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 1;
    int m_stride = 0;
    std::vector<std::uint8_t> m_bits;
};
