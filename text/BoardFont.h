#pragma once
// The board's font made from any font: the 95 glyph records of the characters 32 to 126, as
// "Write Font to Target" sends them, in the layout of the built-in font's records
// (barcode/GlyphRecord.h).
//
// Every glyph sits in a cell of up to 32 x 23 pixels. Row 0 is the top of the capitals, so
// all glyphs share one baseline, below row capHeight - 1. Ink that rises above the capitals
// (ascenders, '$', brackets) is stored from row 0 down and its adjustment byte, negative,
// raises it back into line, as the built-in '$' is raised. The height counts the rows from
// there down to the baseline or the lowest ink, whichever is lower. Columns start at the pen
// position, or at the ink left of it; the width reaches to the font's advance less the
// board's 2-pixel gap, or to the ink right of that, so that the board spaces the text as the
// font does wherever the ink lets it.
//
// A glyph whose ink does not fit the cell (wider than 32 columns, or taller than 23 rows from
// its stored top) is cut: the board would draw only part of it. The cut glyphs are named so
// that the user can choose a smaller size before anything is sent.
#include "board/BoardExchanges.h"
#include "text/FontChoice.h"

#include <string>

constexpr int kBoardCellColumns = 32;
constexpr int kBoardCellRows = 23;

struct BoardFont
{
    bool ok = false;       // false: message says why; the glyphs are not to be sent
    std::string message;   // why not, or the note of a family that fell back
    bool fellBack = false; // the family chosen is not installed
    std::string name;      // what the glyphs are, e.g. "DejaVu Sans 22 px bold"
    FontGlyphs glyphs{};
    std::string cutGlyphs; // the characters the cell cuts, in code order
    int capHeight = 0;     // rows of the capitals
};

// The built-in glyph font's records, as "Write Font to Target" has always sent them.
BoardFont BuiltInBoardFont();

// The records of an installed font at its size and weight (italic too, when chosen). The
// built-in choice gives BuiltInBoardFont(). A size outside kMinFontPixels..kMaxFontPixels is
// refused; a family that is not installed falls back as texts do.
BoardFont ConvertToBoardFont(const FontChoice& font);

// The rows the capitals of font take (the ink of 'H'); 0 when it cannot be drawn.
int CapHeightOf(const FontChoice& font);

// The largest size in kMinFontPixels..kMaxFontPixels whose capitals are at most rows tall, the
// family and styles taken from font; 0 when even the smallest is taller.
int SizeForCapHeight(const FontChoice& font, int rows);

// "the 32 x 23 cell cuts 5 glyphs: g j p q y"; empty when it cuts none.
std::string CutGlyphsMessage(const std::string& cutGlyphs);
