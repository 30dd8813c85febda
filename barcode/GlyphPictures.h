#pragma once

#include "barcode/GlyphRecord.h"

#include <array>

// One character of the built-in font as a picture: one string per pixel row, top row first,
// '#' for ink and '.' for paper. The picture has as many rows as the glyph is high; a row is
// as long as the glyph is wide, or longer where a stroke runs on past the width.
struct GlyphPicture
{
    char code;
    int width;
    int adjustment;
    std::array<const char*, GlyphRowCount> rows; // rows past the height are null

    int Height() const
    {
        int h = 0;
        while (h < GlyphRowCount && rows[h]) ++h;
        return h;
    }
};

// The picture drawn for a character code, or null for a code outside 32..126.
const GlyphPicture* FindGlyphPicture(int code);
