#include "barcode/GlyphText.h"

#include "barcode/GlyphFont.h"

int LayOutGlyphText(std::string_view text, int x, int y,
                    const std::function<void(int px, int py)>& ink)
{
    GlyphRecord glyph;
    for (char c : text) {
        GetGlyph(glyph, static_cast<unsigned char>(c));
        const int width = glyph.Width();
        for (int row = 0; row < glyph.Height(); ++row) {
            const std::uint32_t word = glyph.Row(row);
            for (int col = 0; col < width; ++col)
                if (word & (0x80000000u >> col)) ink(x + col, y + row);
        }
        x += width + GlyphGap;
    }
    return x;
}
