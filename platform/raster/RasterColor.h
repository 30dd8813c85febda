#pragma once
// Colours as the drawing calls take them: red in the low byte, green in bits 8-15, blue in
// bits 16-23, bits 24-31 zero.
#include <cstdint>

using COLORREF = std::uint32_t;

// What GetPixel and SetPixel return for a point they cannot reach.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// A one-bit surface holds black (0) and white (1) only; any other colour drawn on it
// becomes the nearer of the two.
constexpr bool IsNearerWhite(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) > 382;
}

// 32-bit surfaces store a pixel as 0xFFRRGGBB, the layout Qt's RGB32 images use.
constexpr std::uint32_t ColorToPixel32(COLORREF c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           static_cast<std::uint32_t>(GetBValue(c));
}
constexpr COLORREF Pixel32ToColor(std::uint32_t p)
{
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
}
