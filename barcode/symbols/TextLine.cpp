#include "barcode/symbols/TextLine.h"

#include "barcode/GlyphFont.h"
#include "barcode/GlyphText.h"
#include "barcode/PlacementLayers.h"

#include <algorithm>
#include <array>

namespace {

// Every code's glyph, built once: the font is data that never changes, and building a
// glyph from its picture is most of the cost of a short line.
const GlyphRecord& Glyph(unsigned char code)
{
    static const std::array<GlyphRecord, 256> glyphs = [] {
        std::array<GlyphRecord, 256> all{};
        for (int c = 0; c < 256; ++c) GetGlyph(all[static_cast<std::size_t>(c)], c);
        return all;
    }();
    return glyphs[code];
}

// Clears (inks) the bits of `bits`, most significant first, from pixel x of the row on.
void InkByte(std::uint8_t* row, int x, std::uint8_t bits)
{
    const int shift = x & 7;
    row[x >> 3] &= static_cast<std::uint8_t>(~(bits >> shift));
    // Only where ink spills over: the next byte may lie past the row's end otherwise.
    if (const auto spill = static_cast<std::uint8_t>(bits << (8 - shift)); shift && spill)
        row[(x >> 3) + 1] &= static_cast<std::uint8_t>(~spill);
}

} // namespace

Bitmap DrawGlyphLine(std::string_view text)
{
    int width = 0;
    int height = 0;
    for (char c : text) {
        const GlyphRecord& glyph = Glyph(static_cast<unsigned char>(c));
        width += glyph.Width() + GlyphGap;
        height = std::max(height, glyph.Height());
    }
    width -= GlyphGap; // no gap after the last glyph
    if (width <= 0 || height <= 0) return {};
    Bitmap line;
    ResetMonoBitmap(line, width, height);
    // Laid out as LayOutGlyphText lays a line: each glyph's rows cut to its width, the pen
    // moving on by the width and the gap.
    int x = 0;
    for (char c : text) {
        const GlyphRecord& glyph = Glyph(static_cast<unsigned char>(c));
        const int w = glyph.Width();
        const std::uint32_t cut = w >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> w);
        for (int row = 0; row < glyph.Height(); ++row) {
            const std::uint32_t word = glyph.Row(row) & cut;
            for (int k = 0; k < 4 && 8 * k < w; ++k)
                if (const auto bits = static_cast<std::uint8_t>(word >> (24 - 8 * k)))
                    InkByte(line.Row(row), x + 8 * k, bits);
        }
        x += w + GlyphGap;
    }
    return line;
}
