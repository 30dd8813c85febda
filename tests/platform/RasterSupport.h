#pragma once
// Small helpers for pixel-by-pixel checks of the raster layer.
#include <string>

#include "platform/raster/DeviceContext.h"

// A one-bit bitmap of the given size, every pixel white.
inline Bitmap WhiteMono(int width, int height)
{
    Bitmap b(width, height, 1);
    DeviceContext dc(&b);
    dc.PatBlt(0, 0, width, height, WHITENESS);
    return b;
}

inline bool IsBlack(const Bitmap& b, int x, int y)
{
    return b.GetPixelColor(x, y) == RGB(0, 0, 0);
}

// The bitmap (or a part of it) as text, one line a row: '#' black, '.' white, others '?'.
inline std::string Picture(const Bitmap& b, Rect area = {})
{
    if (area.IsEmpty()) area = {0, 0, b.Width(), b.Height()};
    std::string s;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = b.GetPixelColor(x, y);
            s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
        }
        s += '\n';
    }
    return s;
}

// Counts the black pixels within area.
inline int CountBlack(const Bitmap& b, const Rect& area)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += IsBlack(b, x, y);
    return n;
}
