#pragma once
// Raster operations: how a drawn colour combines with what the surface holds.
#include <cstdint>

// Binary operations for pens and brushes (SetROP2). The code minus one is a truth table
// over (pen, destination): bit 3 for (1,1), bit 2 for (1,0), bit 1 for (0,1), bit 0 for (0,0).
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Ternary operations for block transfers. Bits 16-23 are a truth table over
// (pattern, source, destination): bit 4P + 2S + D.
using RasterOp = std::uint32_t;
constexpr RasterOp SRCCOPY = 0x00CC0020;
constexpr RasterOp SRCPAINT = 0x00EE0086;
constexpr RasterOp SRCAND = 0x008800C6;
constexpr RasterOp SRCINVERT = 0x00660046;
constexpr RasterOp NOTSRCCOPY = 0x00330008;
constexpr RasterOp PATCOPY = 0x00F00021;
constexpr RasterOp DSTINVERT = 0x00550009;
constexpr RasterOp BLACKNESS = 0x00000042;
constexpr RasterOp WHITENESS = 0x00FF0062;

// Applies a binary operation bitwise; works on one-bit words and on packed colours alike.
constexpr std::uint32_t ApplyRop2(int rop, std::uint32_t pen, std::uint32_t dst)
{
    const unsigned t = static_cast<unsigned>(rop - 1) & 0xF;
    std::uint32_t r = 0;
    if (t & 8) r |= pen & dst;
    if (t & 4) r |= pen & ~dst;
    if (t & 2) r |= ~pen & dst;
    if (t & 1) r |= ~pen & ~dst;
    return r;
}

// Applies a ternary operation bitwise.
constexpr std::uint32_t ApplyRop3(RasterOp rop, std::uint32_t pat, std::uint32_t src,
                                  std::uint32_t dst)
{
    const unsigned t = (rop >> 16) & 0xFF;
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(t & (1u << i))) continue;
        r |= ((i & 4) ? pat : ~pat) & ((i & 2) ? src : ~src) & ((i & 1) ? dst : ~dst);
    }
    return r;
}

// Whether a ternary operation reads the source, the pattern (brush) or the destination.
constexpr bool RopUsesSource(RasterOp rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}
constexpr bool RopUsesPattern(RasterOp rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return (t >> 4) != (t & 0x0F);
}
