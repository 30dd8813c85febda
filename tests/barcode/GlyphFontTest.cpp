#include "barcode/GlyphFont.h"
#include "barcode/GlyphPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::uint32_t> Repeat(std::uint32_t word, int n)
{
    return std::vector<std::uint32_t>(n, word);
}

std::vector<std::uint32_t> Join(std::initializer_list<std::vector<std::uint32_t>> parts)
{
    std::vector<std::uint32_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string Name(int code)
{
    return "code " + std::to_string(code) + " '" + char(code) + "'";
}

// The glyphs whose ink is fixed exactly, row by row.
struct ExactGlyph
{
    char code;
    int width;
    int height;
    std::vector<std::uint32_t> rows;
};

const ExactGlyph kExactGlyphs[] = {
    {'A',
     16,
     17,
     {0x03C00000, 0x03C00000, 0x03E00000, 0x07E00000, 0x07E00000, 0x0E700000, 0x0E700000,
      0x0E380000, 0x1C380000, 0x1C380000, 0x1FFC0000, 0x3FFC0000, 0x380E0000, 0x78070000,
      0x70070000, 0x70038000, 0xE0038000}},
    {'1', 14, 17,
     Join({{0x0E000000, 0x0E000000, 0x1E000000, 0xFE000000, 0xFE000000}, Repeat(0x0E000000, 12)})},
    {'!', 3, 17,
     Join({Repeat(0xE0000000, 11), Repeat(0x40000000, 2), Repeat(0, 2), Repeat(0xE0000000, 2)})},
    {'.', 3, 17, Join({Repeat(0, 15), Repeat(0xE0000000, 2)})},
    {' ', 8, 17, Repeat(0, 17)},
};

TEST(GlyphFont, ExactGlyphsMatchRowForRow)
{
    for (const ExactGlyph& expected : kExactGlyphs) {
        SCOPED_TRACE(Name(expected.code));
        const GlyphRecord glyph = GetGlyph(expected.code);
        EXPECT_EQ(glyph.Width(), expected.width);
        EXPECT_EQ(glyph.Height(), expected.height);
        EXPECT_EQ(glyph.Adjustment(), 0);
        for (int row = 0; row < GlyphRowCount; ++row) {
            const std::uint32_t want = row < expected.height ? expected.rows[row] : 0;
            EXPECT_EQ(glyph.Row(row), want) << "row " << row;
        }
    }
}

TEST(GlyphFont, RecordBytesAreTheBoardLayout)
{
    const GlyphRecord a = GetGlyph('A');
    // Width 16, height 17, no adjustment, byte 3 untouched in a zero-filled record.
    EXPECT_EQ(a.bytes[0], 0x10);
    EXPECT_EQ(a.bytes[1], 0x11);
    EXPECT_EQ(a.bytes[2], 0x00);
    EXPECT_EQ(a.bytes[3], 0x00);
    // Row words are little-endian, leftmost pixel in bit 31: row 0 is 03C00000.
    const std::uint8_t row0[] = {0x00, 0x00, 0xC0, 0x03};
    EXPECT_EQ(std::memcmp(&a.bytes[4], row0, 4), 0);
    // Row 16 (E0038000) sits at bytes 68..71, row 22 at 92..95.
    const std::uint8_t row16[] = {0x00, 0x80, 0x03, 0xE0};
    EXPECT_EQ(std::memcmp(&a.bytes[68], row16, 4), 0);

    const GlyphRecord dollar = GetGlyph('$');
    EXPECT_EQ(dollar.bytes[0], 12);
    EXPECT_EQ(dollar.bytes[1], 21);
    EXPECT_EQ(dollar.bytes[2], 0xFE);
    EXPECT_EQ(dollar.Adjustment(), -2);
}

TEST(GlyphFont, LowercaseLIsCapitalI)
{
    const GlyphRecord upper = GetGlyph('I');
    const GlyphRecord lower = GetGlyph('l');
    EXPECT_EQ(upper.bytes, lower.bytes);
    EXPECT_EQ(upper.Width(), 3);
    EXPECT_EQ(upper.Row(0), 0xE0000000u);
}

TEST(GlyphFont, CodesWithoutGlyphAreEmpty)
{
    // 31 and 127 lie just outside the font; 200 and a negative char have no glyph either.
    for (int code : {0, 31, 127, 200, 255, -56}) {
        SCOPED_TRACE(code);
        GlyphRecord glyph;
        glyph.bytes.fill(0xA5);
        GetGlyph(glyph, code);
        EXPECT_EQ(glyph.Width(), 0);
        EXPECT_EQ(glyph.Height(), 0);
        EXPECT_EQ(glyph.Adjustment(), 0);
        for (int row = 0; row < GlyphRowCount; ++row) EXPECT_EQ(glyph.Row(row), 0u) << row;
    }
}

TEST(GlyphFont, OnlyTheLowEightBitsOfTheCodeCount)
{
    EXPECT_EQ(GetGlyph('A' + 0x100).bytes, GetGlyph('A').bytes);
    EXPECT_EQ(GetGlyph('~' + 0x7F00).bytes, GetGlyph('~').bytes);
    EXPECT_EQ(GetGlyph(static_cast<char>(0xC8)).Width(), 0);
}

TEST(GlyphFont, ReusedRecordKeepsNothingOfTheLastGlyph)
{
    // A record that held a tall glyph must come back with rows past the new height cleared;
    // byte 3 is the caller's and stays as it was.
    GlyphRecord glyph;
    glyph.bytes.fill(0xFF);
    GetGlyph(glyph, '(');
    GetGlyph(glyph, '.');
    EXPECT_EQ(glyph.Height(), 17);
    for (int row = 17; row < GlyphRowCount; ++row) EXPECT_EQ(glyph.Row(row), 0u) << row;
    EXPECT_EQ(glyph.bytes[3], 0xFF);
    EXPECT_EQ(&GetGlyph(glyph, 'A'), &glyph);
}

// Widths of codes 32..126, in the order of the codes.
const int kWidths[GlyphCount] = {
    8,  3,  7,  14, 12, 20, 15, 3,  7,  7,  8,  12, 3,  8,  3,  8,  // space to '/'
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 3,  3,  13, 13, 13, 11, // '0' to '?'
    23, 16, 14, 16, 15, 14, 13, 17, 14, 3,  10, 15, 12, 17, 15, 17, // '@' to 'O'
    14, 19, 15, 15, 15, 14, 16, 23, 18, 17, 13, 6,  8,  5,  11, 15, // 'P' to '_'
    5,  12, 12, 12, 12, 13, 8,  13, 11, 3,  5,  11, 3,  18, 11, 13, // '`' to 'o'
    12, 12, 12, 11, 7,  11, 12, 18, 12, 12, 10, 8,  3,  8,  13,     // 'p' to '~'
};

int ExpectedHeight(char c)
{
    if (c == 'Q') return 18;
    if (std::strchr("$,;_", c)) return 21;
    if (std::strchr("()@[]gjpqy{|}", c)) return 23;
    return 17;
}

TEST(GlyphFont, EveryGlyphHasItsWidthAndHeight)
{
    for (int code = GlyphFirstCode; code <= GlyphLastCode; ++code) {
        SCOPED_TRACE(Name(code));
        const GlyphRecord glyph = GetGlyph(code);
        EXPECT_EQ(glyph.Width(), kWidths[code - GlyphFirstCode]);
        EXPECT_EQ(glyph.Height(), ExpectedHeight(char(code)));
        EXPECT_EQ(glyph.Adjustment(), code == '$' ? -2 : 0);
    }
}

// Rightmost column a glyph may ink: its width, but for the legs of 'A' one further.
int InkLimit(int code, int width)
{
    return code == 'A' ? width + 1 : width;
}

TEST(GlyphFont, PicturesAreWellFormed)
{
    for (int code = GlyphFirstCode; code <= GlyphLastCode; ++code) {
        SCOPED_TRACE(Name(code));
        const GlyphPicture* picture = FindGlyphPicture(code);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->code, code == 'l' ? 'I' : code);
        const std::size_t length = InkLimit(code, picture->width);
        for (int row = 0; row < picture->Height(); ++row) {
            const std::string text = picture->rows[row];
            EXPECT_EQ(text.size(), length) << "row " << row;
            EXPECT_EQ(text.find_first_not_of("#."), std::string::npos) << "row " << row;
        }
    }
    EXPECT_EQ(FindGlyphPicture(31), nullptr);
    EXPECT_EQ(FindGlyphPicture(127), nullptr);
}

TEST(GlyphFont, NoInkOutsideTheGlyphBox)
{
    for (int code = GlyphFirstCode; code <= GlyphLastCode; ++code) {
        SCOPED_TRACE(Name(code));
        const GlyphRecord glyph = GetGlyph(code);
        const std::uint32_t inside = ~(0xFFFFFFFFu >> InkLimit(code, glyph.Width()));
        for (int row = 0; row < GlyphRowCount; ++row) {
            const std::uint32_t allowed = row < glyph.Height() ? inside : 0;
            EXPECT_EQ(glyph.Row(row) & ~allowed, 0u) << "row " << row;
        }
    }
}

// First and last rows that carry ink.
std::pair<int, int> InkRows(const GlyphRecord& glyph)
{
    int top = -1, bottom = -1;
    for (int row = 0; row < GlyphRowCount; ++row) {
        if (!glyph.Row(row)) continue;
        if (top < 0) top = row;
        bottom = row;
    }
    return {top, bottom};
}

struct VerticalClass
{
    const char* codes;
    int top;
    int bottom;
};

// Capitals and digits fill the cap height, lowercase letters stand on the same baseline
// and descenders reach the last row of the cell.
const VerticalClass kVerticalClasses[] = {
    {"ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789", 0, 16},
    {"Q", 0, 17},
    {"acemnorsuvwxz", 5, 16},
    {"bdfhikl", 0, 16},
    {"t", 2, 16},
    {"gpqy", 5, 22},
    {"j", 0, 22},
    {"()[]{}|@", 0, 22},
    {"!?&%/\\", 0, 16},
    {".", 15, 16},
    {",;", -1, 20},
    {"_", 18, 20},
};

TEST(GlyphFont, GlyphsShareCapLineBaselineAndDescenderLine)
{
    for (const VerticalClass& group : kVerticalClasses) {
        for (const char* c = group.codes; *c; ++c) {
            SCOPED_TRACE(Name(*c));
            const auto [top, bottom] = InkRows(GetGlyph(*c));
            if (group.top >= 0) {
                EXPECT_EQ(top, group.top);
            }
            EXPECT_EQ(bottom, group.bottom);
        }
    }
}

TEST(GlyphFont, NoStrayPixels)
{
    // Every ink pixel touches another one (diagonals count): a lone pixel is a slip of the pen.
    for (int code = GlyphFirstCode; code <= GlyphLastCode; ++code) {
        SCOPED_TRACE(Name(code));
        const GlyphRecord glyph = GetGlyph(code);
        auto ink = [&](int x, int row) {
            return x >= 0 && x < GlyphMaxWidth && row >= 0 && row < GlyphRowCount &&
                   glyph.Ink(x, row);
        };
        for (int row = 0; row < GlyphRowCount; ++row) {
            for (int x = 0; x < GlyphMaxWidth; ++x) {
                if (!ink(x, row)) continue;
                bool touched = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touched = touched || ((dx || dy) && ink(x + dx, row + dy));
                EXPECT_TRUE(touched) << "pixel " << x << ", " << row;
            }
        }
    }
}

} // namespace
