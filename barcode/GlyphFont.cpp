/*
 * Turns the font's pictures into board glyph records. GetGlyph writes the width, height and
 * adjustment, then packs each picture row into a word; rows past the height become 0.
 */
#include "barcode/GlyphFont.h"

#include "barcode/GlyphPictures.h"

namespace {

// Column x sets bit 31 - x, so "#.#" gives 0xA0000000. Reading stops at the row's end or after
// column 31.
std::uint32_t PackRow(const char* row)
{
    std::uint32_t word = 0;
    for (int x = 0; x < GlyphMaxWidth && row[x]; ++x)
        if (row[x] == '#') word |= 0x80000000u >> x;
    return word;
}

} // namespace

GlyphRecord& GetGlyph(GlyphRecord& record, int c)
{
    const GlyphPicture* picture = FindGlyphPicture(c & 0xFF);
    const int height = picture ? picture->Height() : 0;
    record.bytes[0] = std::uint8_t(picture ? picture->width : 0);
    record.bytes[1] = std::uint8_t(height);
    record.bytes[2] = std::uint8_t(picture ? picture->adjustment : 0);
    for (int row = 0; row < GlyphRowCount; ++row)
        record.SetRow(row, row < height ? PackRow(picture->rows[row]) : 0);
    return record;
}

GlyphRecord GetGlyph(int c)
{
    GlyphRecord record;
    GetGlyph(record, c);
    return record;
}
