/*
 * Lays text out in the built-in font and measures its ink. LayOutGlyphText hands each ink pixel to
 * a callback, and GlyphTextInkArea passes one that grows a bounding box around them.
 */
#include "barcode/GlyphText.h"

#include <algorithm>

#include "barcode/GlyphFont.h"

int LayOutGlyphText(std::string_view text, int x, int y,
                    const std::function<void(int px, int py)>& ink)
{
    // One record serves every character, since GetGlyph rewrites its size bytes and all 23 rows.
    GlyphRecord glyph;
    for (char c : text) {
        GetGlyph(glyph, static_cast<unsigned char>(c));
        const int width = glyph.Width();
        for (int row = 0; row < glyph.Height(); ++row) {
            const std::uint32_t word = glyph.Row(row);
            // Columns past the width are skipped even when the row word has ink there.
            for (int col = 0; col < width; ++col)
                if (word & (0x80000000u >> col)) ink(x + col, y + row);
        }
        x += width + GlyphGap;
    }
    return x;
}

Rect GlyphTextInkArea(std::string_view text, Point at)
{
    // A line that starts right of or below the canvas is not shown (and its pen could not
    // move on without overflowing).
    if (at.x >= 320 || at.y >= 240) return {};
    // The box is kept in long long, and nothing is set until the first ink pixel arrives.
    long long left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    LayOutGlyphText(text, at.x, at.y, [&](int x, int y) {
        if (!any) {
            left = right = x;
            top = bottom = y;
            any = true;
        }
        left = std::min<long long>(left, x);
        top = std::min<long long>(top, y);
        right = std::max<long long>(right, x);
        bottom = std::max<long long>(bottom, y);
    });
    if (!any) return {};
    // Right and bottom are exclusive, so a single ink pixel at (5, 7) gives {5, 7, 6, 8}.
    return Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right) + 1,
                static_cast<int>(bottom) + 1};
}
