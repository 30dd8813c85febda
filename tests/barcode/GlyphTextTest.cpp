#include "barcode/GlyphText.h"
#include "barcode/GlyphFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

struct Laid
{
    Pixels ink;
    int end;
};

Laid Lay(std::string_view text, int x, int y)
{
    Laid laid;
    laid.end = LayOutGlyphText(text, x, y, [&](int px, int py) { laid.ink.insert({px, py}); });
    return laid;
}

// Ink of a laid-out text within columns [x0, x1), moved back to the origin.
Pixels Columns(const Pixels& ink, int x0, int x1, int y0)
{
    Pixels part;
    for (auto [x, y] : ink)
        if (x >= x0 && x < x1) part.insert({x - x0, y - y0});
    return part;
}

TEST(GlyphText, AbPutsBTwoPixelsPastTheWidthOfA)
{
    const Laid ab = Lay("AB", 0, 0);
    EXPECT_EQ(ab.end, 16 + 2 + 14 + 2);
    // B's stem starts at column 18 on the top row; nothing in the gap.
    EXPECT_TRUE(ab.ink.count({18, 0}));
    EXPECT_EQ(Columns(ab.ink, 16, 18, 0), Pixels{});
    // A alone and B alone give the same pixels as the pair.
    EXPECT_EQ(Columns(ab.ink, 0, 18, 0), Lay("A", 0, 0).ink);
    EXPECT_EQ(Columns(ab.ink, 18, 40, 0), Lay("B", 0, 0).ink);
}

TEST(GlyphText, InkIsCutToTheWidth)
{
    // The legs of A carry ink in column 16, one past the width: the layout drops it.
    const Laid a = Lay("A", 0, 0);
    EXPECT_TRUE(a.ink.count({15, 16}));
    EXPECT_FALSE(a.ink.count({16, 16}));
    EXPECT_TRUE(GetGlyph('A').Ink(16, 16));
}

TEST(GlyphText, PenPositions)
{
    struct Case
    {
        std::string text;
        int x, y;
        int end;   // pen after the text
        int lastX; // where the last character is drawn
    };
    const Case cases[] = {
        {"", 7, 3, 7, 7},
        {"A\037B", 0, 0, 36, 20}, // a code without glyph only moves the pen by 2
        {"A\177\310B", 0, 0, 38, 22},
        {" B", -10, 5, 16, 0},
        {"ll", 5, 0, 15, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Laid laid = Lay(c.text, c.x, c.y);
        EXPECT_EQ(laid.end, c.end);
        const Pixels last = Columns(laid.ink, c.lastX, c.end, c.y);
        const Pixels alone =
            c.text.empty() ? Pixels{} : Lay(c.text.substr(c.text.size() - 1), 0, 0).ink;
        EXPECT_EQ(last, alone);
    }
}

TEST(GlyphText, TopLeftCornerIsThePenPosition)
{
    // The vertical adjustment of '$' is the board's business; the layout ignores it.
    const Laid at = Lay("$A", 40, 100);
    Pixels moved;
    for (auto [x, y] : Lay("$A", 0, 0).ink) moved.insert({x + 40, y + 100});
    EXPECT_EQ(at.ink, moved);
    const auto topmost = std::min_element(at.ink.begin(), at.ink.end(),
                                          [](auto a, auto b) { return a.second < b.second; });
    EXPECT_EQ(topmost->second, 100);
}

} // namespace
