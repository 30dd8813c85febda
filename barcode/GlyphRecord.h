#pragma once

#include <array>
#include <cstdint>

// The glyph of one character of the built-in font, byte for byte as the board stores it:
//   byte 0      width in pixels (the pen advances by width + 2)
//   byte 1      height in rows that carry the glyph
//   byte 2      vertical adjustment, signed (the board raises '$' by two rows)
//   byte 3      unused, left as it is
//   bytes 4..95 23 row words, top row first, each unsigned 32-bit little-endian;
//               bit 31 is the leftmost pixel and a 1 bit is ink
constexpr int GlyphRecordSize = 96;
constexpr int GlyphRowCount = 23;
constexpr int GlyphRowOffset = 4;
constexpr int GlyphMaxWidth = 32;

struct GlyphRecord
{
    std::array<std::uint8_t, GlyphRecordSize> bytes{};

    int Width() const { return bytes[0]; }
    int Height() const { return bytes[1]; }
    int Adjustment() const { return static_cast<std::int8_t>(bytes[2]); }

    std::uint32_t Row(int row) const
    {
        const std::uint8_t* p = &bytes[GlyphRowOffset + 4 * row];
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }

    void SetRow(int row, std::uint32_t word)
    {
        std::uint8_t* p = &bytes[GlyphRowOffset + 4 * row];
        p[0] = std::uint8_t(word);
        p[1] = std::uint8_t(word >> 8);
        p[2] = std::uint8_t(word >> 16);
        p[3] = std::uint8_t(word >> 24);
    }

    // Pixel x of a row (0 = leftmost); x may lie right of the width.
    bool Ink(int x, int row) const { return (Row(row) >> (31 - x)) & 1u; }

    const std::uint8_t* data() const { return bytes.data(); }
    std::uint8_t* data() { return bytes.data(); }
};

static_assert(sizeof(GlyphRecord) == GlyphRecordSize, "a glyph record is sent to the board as-is");
