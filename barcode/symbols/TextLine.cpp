#include "barcode/symbols/TextLine.h"

#include "barcode/GlyphFont.h"
#include "barcode/GlyphText.h"

#include <algorithm>
#include <cstring>

Bitmap DrawGlyphLine(std::string_view text)
{
    int width = 0;
    int height = 0;
    GlyphRecord glyph;
    for (char c : text) {
        GetGlyph(glyph, static_cast<unsigned char>(c));
        width += glyph.Width() + GlyphGap;
        height = std::max(height, glyph.Height());
    }
    width -= GlyphGap; // no gap after the last glyph
    if (width <= 0 || height <= 0) return {};
    Bitmap line(width, height, 1);
    std::memset(line.Bits(), 0xFF, line.SizeInBytes());
    LayOutGlyphText(text, 0, 0, [&line](int x, int y) {
        if (x >= 0 && x < line.Width() && y >= 0 && y < line.Height())
            line.Row(y)[x / 8] &= static_cast<std::uint8_t>(~(0x80u >> (x % 8)));
    });
    return line;
}
