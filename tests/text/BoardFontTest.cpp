/*
 * Tests turning fonts into board glyph records. The built-in font is checked against GetGlyph,
 * installed fonts sized to 16-row capitals against the 32 x 23 cell, advances against Qt's
 * metrics, and bad sizes or a missing family against their messages. RecordOf wraps one
 * character's entry as a GlyphRecord so that its rows and sizes can be read, and InkRows finds the
 * lit rows in it.
 */
#include "text/BoardFont.h"
#include "barcode/GlyphFont.h"
#include "boardsim/SimDrawing.h"
#include "text/FontLookup.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

GlyphRecord RecordOf(const BoardFont& font, char c)
{
    GlyphRecord record;
    // Entries are indexed from space: ' ' (32) is entry 0 and '~' (126) is entry 94, so only
    // printable ASCII may be passed.
    std::copy(font.glyphs[c - 32].begin(), font.glyphs[c - 32].end(), record.bytes.begin());
    return record;
}

// The rows of a record that hold ink: first and last, -1 when none.
std::pair<int, int> InkRows(const GlyphRecord& record)
{
    int first = -1, last = -1;
    for (int row = 0; row < GlyphRowCount; ++row)
        if (record.Row(row)) {
            if (first < 0) first = row;
            last = row;
        }
    return {first, last};
}

} // namespace

TEST(BoardFont, BuiltInFontIsTheGlyphsAsAlwaysSent)
{
    const BoardFont font = BuiltInBoardFont();
    ASSERT_TRUE(font.ok);
    EXPECT_TRUE(font.cutGlyphs.empty());
    for (int c = 32; c <= 126; ++c) {
        const GlyphRecord glyph = GetGlyph(c);
        EXPECT_TRUE(std::equal(glyph.bytes.begin(), glyph.bytes.end(), font.glyphs[c - 32].begin()))
            << char(c);
    }
    // Converting the built-in choice must give exactly the glyphs of BuiltInBoardFont.
    EXPECT_EQ(ConvertToBoardFont(FontChoice::BuiltIn()).glyphs, font.glyphs);
}

TEST(BoardFont, CapitalsOf16RowsKeepTheDescendersAnd20CutThem)
{
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Liberation Serif"}) {
        for (const bool bold : {false, true}) {
            const FontChoice base = FontChoice::Installed(family, 0, bold);
            // SizeForCapHeight picks a pixel size, and CapHeightOf confirms that the capitals at
            // that size measure exactly 16 rows.
            const int size16 = SizeForCapHeight(base, 16);
            ASSERT_GT(size16, 0) << family;
            FontChoice at16 = base;
            at16.pixelSize = size16;
            ASSERT_EQ(CapHeightOf(at16), 16) << family << " at " << size16 << " px";
            const BoardFont font = ConvertToBoardFont(at16);
            ASSERT_TRUE(font.ok) << font.message;
            EXPECT_EQ(font.capHeight, 16);
            EXPECT_TRUE(font.cutGlyphs.empty())
                << family << ' ' << size16 << " px: " << CutGlyphsMessage(font.cutGlyphs);

            // Capitals stand on one baseline below row 15; descenders reach below it.
            const GlyphRecord h = RecordOf(font, 'H');
            EXPECT_EQ(InkRows(h), std::make_pair(0, 15)) << family;
            EXPECT_EQ(h.Adjustment(), 0);
            EXPECT_EQ(h.Height(), 16);
            for (const char c : {'g', 'p', 'q', 'y'}) {
                const GlyphRecord g = RecordOf(font, c);
                // last + Adjustment() is where the lowest ink lands once the adjustment is
                // applied. For a descender it must fall below row 15, the capitals' last row,
                // while the stored last row stays within rows 0 to 22 of the cell.
                EXPECT_GT(InkRows(g).second - -g.Adjustment(), 15) << family << ' ' << c;
                EXPECT_LE(InkRows(g).second, 22) << family << ' ' << c;
            }
            // Ink above the capitals is stored from row 0 and raised by the adjustment.
            for (int c = 33; c <= 126; ++c) {
                const GlyphRecord g = RecordOf(font, static_cast<char>(c));
                // A raised glyph stores no empty rows above its ink.
                if (g.Adjustment() < 0) {
                    EXPECT_EQ(InkRows(g).first, 0) << char(c);
                }
                EXPECT_LE(g.Width(), 32);
            }

            FontChoice at20 = base;
            // Capitals of 20 rows leave only 3 rows of the 23-row cell below the baseline. The
            // descending letters must therefore be listed as cut, while H still fits.
            at20.pixelSize = SizeForCapHeight(base, 20);
            ASSERT_EQ(CapHeightOf(at20), 20) << family;
            const BoardFont big = ConvertToBoardFont(at20);
            for (const char c : {'g', 'j', 'p', 'q', 'y'})
                EXPECT_NE(big.cutGlyphs.find(c), std::string::npos) << family << ' ' << c;
            EXPECT_EQ(big.cutGlyphs.find('H'), std::string::npos);
            EXPECT_NE(CutGlyphsMessage(big.cutGlyphs).find(" g "), std::string::npos)
                << CutGlyphsMessage(big.cutGlyphs);
        }
    }
}

TEST(BoardFont, RecordsSpaceTheTextAsTheFontDoes)
{
    // On the board the pen moves by width + 2: the font's own advance, or a pixel more where
    // the ink reaches into the last pixel of it.
    const FontChoice choice = FontChoice::Installed("DejaVu Sans", 22);
    const BoardFont font = ConvertToBoardFont(choice);
    ASSERT_TRUE(font.ok);
    const QFontMetrics metrics(ResolveFont(choice).font);
    for (const char c : {' ', 'n', 'o', 'H', '0', 'l', 'W'}) {
        // The board moves the pen by Width() + 2. That step must equal Qt's advance for the
        // character, or be one pixel more.
        const int advance = metrics.horizontalAdvance(QChar(c));
        EXPECT_GE(RecordOf(font, c).Width() + 2, advance) << c;
        EXPECT_LE(RecordOf(font, c).Width() + 2, advance + 1) << c;
    }
    // Space has no ink, yet its height is still the cap height.
    EXPECT_EQ(RecordOf(font, ' ').Height(), font.capHeight);
    EXPECT_EQ(InkRows(RecordOf(font, ' ')).first, -1);
}

TEST(BoardFont, BadChoicesAreRefusedOrFallBack)
{
    // 0 is refused with the same wording as the sizes on either side of the range.
    for (const int size : {5, 201, 0}) {
        const BoardFont font = ConvertToBoardFont(FontChoice::Installed("DejaVu Sans", size));
        EXPECT_FALSE(font.ok);
        EXPECT_EQ(font.message, "font size " + std::to_string(size) + " px is outside 6 to 200 px");
    }
    const BoardFont missing = ConvertToBoardFont(FontChoice::Installed("Nowhere Grotesk", 22));
    ASSERT_TRUE(missing.ok);
    EXPECT_TRUE(missing.fellBack);
    EXPECT_EQ(missing.message,
              "font family 'Nowhere Grotesk' is not installed; DejaVu Sans is used instead");
    EXPECT_EQ(missing.name, "DejaVu Sans 22 px");
    // The fallback produces the very glyphs that DejaVu Sans 22 produces.
    EXPECT_EQ(missing.glyphs, ConvertToBoardFont(FontChoice::Installed("DejaVu Sans", 22)).glyphs);
    EXPECT_EQ(CutGlyphsMessage(""), "");
    // Cut glyphs are listed by character, with space written as a word: " g" is 2 glyphs. An empty
    // list gives an empty message.
    EXPECT_EQ(CutGlyphsMessage(" g"), "the 32 x 23 cell cuts 2 glyphs: space g");
}
