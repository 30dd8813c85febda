// The previews as they land on a window: size, scale, and how they combine with what is
// already drawn.
#include "barcode/PlacementLayers.h"
#include "barcode/Barcode.h"
#include "barcode/GlyphFont.h"
#include "barcode/QrPreview.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 320 x 240 window surface filled with one colour.
struct Window
{
    explicit Window(COLORREF fill) : surface(320, 240, 32), dc(&surface)
    {
        dc.SelectBrush(Brush::Solid(fill));
        dc.PatBlt(0, 0, 320, 240, PATCOPY);
        dc.SelectBrush(Brush::Solid(kWhite));
    }
    bool Black(int x, int y) const { return surface.GetPixelColor(x, y) == kBlack; }
    // The box around every pixel whose colour differs from `fill`.
    Rect Changed(COLORREF fill) const
    {
        Rect box{320, 240, 0, 0};
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (surface.GetPixelColor(x, y) != fill)
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
        return box;
    }

    Bitmap surface;
    DeviceContext dc;
};

} // namespace

TEST(PlacementLayers, Pdf417CopiesTwoByEightPixelsAModuleWithItsWhitePadding)
{
    const CBarcode figure("ABC");
    ASSERT_TRUE(figure.HasMatrix());
    Bitmap scratch;
    // On black, the white spaces and the padding show the 144 x 6 bitmap doubled and
    // stretched to 288 x 48 (its first 8 modules are the start pattern's bar).
    Window onBlack(kBlack);
    ASSERT_TRUE(DrawPdf417Preview(onBlack.dc, figure.m_symbol, {24, 190}, scratch));
    EXPECT_EQ(onBlack.Changed(kBlack), (Rect{24 + 16, 190, 24 + 288, 190 + 48}));
    // On white, the bars span modules 0 to 136: 274 pixels.
    Window onWhite(kWhite);
    DrawPdf417Preview(onWhite.dc, figure.m_symbol, {24, 190}, scratch);
    EXPECT_EQ(onWhite.Changed(kWhite), (Rect{24, 190, 24 + 274, 238}));
    // Each module is 2 pixels wide and each row 8 high: the start pattern 11111111 0 1 0...
    for (int y = 190; y < 238; ++y) {
        EXPECT_TRUE(onWhite.Black(24 + 15, y));
        EXPECT_FALSE(onWhite.Black(24 + 16, y));
        EXPECT_TRUE(onWhite.Black(24 + 18, y));
    }
    // No matrix, nothing drawn.
    Window empty(kWhite);
    EXPECT_FALSE(DrawPdf417Preview(empty.dc, CBarcode().m_symbol, {0, 0}, scratch));
    EXPECT_EQ(empty.Changed(kWhite), (Rect{320, 240, 0, 0}));
}

TEST(PlacementLayers, QrModulesAreFourByFourPixelsAndCombineByAnd)
{
    const QrSymbol symbol("Quillon");
    ASSERT_TRUE(symbol.IsValid());
    const QRcode& code = symbol.Code();
    ASSERT_EQ(code.width, 21);
    Bitmap frame;
    ASSERT_TRUE(DrawQrModules(code, frame));
    // The matrix sits in the frame's top-left corner, white elsewhere.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 24; ++c) {
            const bool dark = r < 21 && c < 21 && (code.data[r * 21 + c] & 1);
            EXPECT_EQ(frame.GetPixelColor(c, r) == kBlack, dark) << c << ", " << r;
        }

    Window window(kWhite);
    window.dc.SetPixel(100, 60, kBlack); // drawn before: stays black under a light module
    DrawQrPreview(window.dc, frame, code.width, {98, 58});
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c) {
            const bool dark = code.data[r * 21 + c] & 1;
            for (int i = 0; i < 16; ++i) {
                const int x = 98 + 4 * c + i % 4, y = 58 + 4 * r + i / 4;
                if (x == 100 && y == 60) continue;
                ASSERT_EQ(window.Black(x, y), dark) << c << ", " << r;
            }
        }
    EXPECT_TRUE(window.Black(100, 60));
    EXPECT_EQ(window.Changed(kWhite), (Rect{98, 58, 98 + 84, 58 + 84}));

    // More than version 40 holds at level H: no symbol.
    EXPECT_FALSE(QrSymbol(std::string(3000, 'x')).IsValid());
}

TEST(PlacementLayers, TheQrSymbolIsEncodedAgainOnlyWhenTheTextChanges)
{
    QrSymbolCache cache;
    const QRcode* first = &cache.SymbolFor("Quillon").Code();
    EXPECT_EQ(&cache.SymbolFor("Quillon").Code(), first) << "the same text is not encoded again";
    const QrSymbol& other = cache.SymbolFor("Quillon 2");
    ASSERT_TRUE(other.IsValid());
    const QrSymbol fresh("Quillon 2");
    ASSERT_EQ(other.Width(), fresh.Width());
    EXPECT_TRUE(std::equal(other.Code().data, other.Code().data + other.Width() * other.Width(),
                           fresh.Code().data));
    // A text the library cannot encode stays without a symbol.
    EXPECT_FALSE(cache.SymbolFor(std::string(3000, 'x')).IsValid());
    EXPECT_TRUE(cache.SymbolFor("Quillon").IsValid());
}

TEST(PlacementLayers, ItfDrawsTheFirst180ModulesAt360By60)
{
    Bitmap strip;
    ASSERT_TRUE(BuildItfStrip("12", strip));
    const std::uint8_t* row = strip.Bits();
    EXPECT_EQ(row[0], 0xF5);
    EXPECT_EQ(row[1], 0x2D);
    EXPECT_EQ(row[2], 0x4C);
    EXPECT_EQ(row[3], 0xBF);
    EXPECT_EQ(row[4], 0xFF);

    Window window(kWhite);
    window.dc.SetPixel(0, 0, kBlack); // the quiet zone lets what lies beneath show
    DrawItfStrip(window.dc, strip, {0, 0});
    // Module 4 (the first start bar) covers x 8 and 9, every row of 60.
    for (int y = 0; y < 60; ++y) {
        EXPECT_TRUE(window.Black(8, y) && window.Black(9, y)) << y;
        EXPECT_FALSE(window.Black(10, y)) << y;
    }
    EXPECT_TRUE(window.Black(0, 0));
    EXPECT_FALSE(window.Black(8, 60));

    // More than 24 digits are cut after module 179. Pairs of 8s repeat the 14 modules
    // BBWWBWBWBBWWBW from module 8: module 177 is the last bar drawn, 180 a bar cut off.
    ASSERT_TRUE(BuildItfStrip(std::string(40, '8').c_str(), strip));
    EXPECT_EQ(strip.Bits()[180 / 8] & (0x80 >> (180 % 8)), 0);
    Window cut(kWhite);
    DrawItfStrip(cut.dc, strip, {-100, 10});
    EXPECT_EQ(cut.Changed(kWhite).right, -100 + 2 * 178);

    EXPECT_FALSE(BuildItfStrip("12a4", strip));
}

TEST(PlacementLayers, TextPutsGlyphsSideBySideTwoPixelsApart)
{
    Bitmap scratch;
    Window window(kWhite);
    DrawTextPreview(window.dc, "AB", {0, 0}, scratch);
    const int widthA = GetGlyph('A').Width();
    ASSERT_EQ(widthA, 16);
    // A's apex is on its top row; B's stem starts at 16 + 2, and nothing lies between.
    EXPECT_TRUE(window.Black(6, 0));
    for (int y = 0; y < 23; ++y) EXPECT_FALSE(window.Black(16, y) || window.Black(17, y));
    EXPECT_TRUE(window.Black(18, 0));

    // A character without a glyph only moves the pen by 2.
    Window gap(kWhite);
    DrawTextPreview(gap.dc,
                    std::string("A\x01"
                                "B"),
                    {0, 0}, scratch);
    EXPECT_FALSE(gap.Black(18, 0));
    EXPECT_TRUE(gap.Black(20, 0));

    // Off the canvas on any side: cut, nothing wraps.
    for (const Point at : {Point{-16, 0}, Point{310, 230}, Point{INT_MAX, INT_MAX},
                           Point{INT_MIN, INT_MIN}, Point{0, -17}}) {
        Window edge(kWhite);
        DrawTextPreview(edge.dc, "AB", at, scratch);
        const Rect changed = edge.Changed(kWhite);
        if (at == Point{-16, 0})
            EXPECT_EQ(changed.left, 2); // B from x 2
        else if (at == Point{310, 230})
            EXPECT_TRUE(!changed.IsEmpty() && changed.left >= 310 && changed.top == 230 &&
                        changed.right <= 320 && changed.bottom == 240);
        else
            EXPECT_TRUE(changed.IsEmpty()) << at.x << ", " << at.y;
    }
}
