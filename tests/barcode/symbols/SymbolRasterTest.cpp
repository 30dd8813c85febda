// The raster of a symbol: every module a whole block of panel pixels, quarter turns that
// move every pixel exactly, the text under linear bars from whatever draws it, and symbols
// as values.
#include "barcode/GlyphText.h"
#include "barcode/symbols/QuarterTurn.h"
#include "barcode/symbols/SymbolEncoders.h"
#include "tests/barcode/symbols/SymbolPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

bool Ink(const Bitmap& bitmap, int x, int y)
{
    return bitmap.GetPixelColor(x, y) == 0;
}

SymbolDescription Spec(Symbology symbology, std::string data, int module, int height = 0)
{
    SymbolDescription spec = MakeSymbolDescription(symbology, std::move(data));
    spec.options.moduleWidth = module;
    if (IsLinear(symbology)) {
        spec.options.humanReadable = false;
        if (height) spec.options.barHeight = height;
    }
    if (symbology == Symbology::Pdf417 && height) spec.options.rowHeight = height;
    return spec;
}

} // namespace

TEST(SymbolRaster, EveryModuleIsAWholeBlockOfPanelPixels)
{
    for (const SymbolDescription& spec :
         {Spec(Symbology::DataMatrix, "SN 0042", 3), Spec(Symbology::QrCode, "Quillon", 1),
          Spec(Symbology::Aztec, "Row 7", 4), Spec(Symbology::Pdf417, "ABC", 2, 11),
          Spec(Symbology::Code128, "QL-0042", 2, 50), Spec(Symbology::Ean8, "9638507", 1, 30),
          Spec(Symbology::Itf, "1234", 3, 20), Spec(Symbology::Gs1DataMatrix, "[10]AB12", 2)}) {
        const EncodedGrid grid = EncodeGrid(spec);
        ASSERT_TRUE(grid.ok) << grid.error;
        const SymbolResult result = EncodeSymbol(spec);
        ASSERT_TRUE(result.Ok()) << result.message;
        const Bitmap& raster = result.symbol->raster;
        const int module = spec.options.moduleWidth;
        const int row = IsLinear(spec.symbology)              ? spec.options.barHeight
                        : spec.symbology == Symbology::Pdf417 ? spec.options.rowHeight
                                                              : module;
        ASSERT_EQ(raster.Width(), grid.grid.columns * module) << spec;
        ASSERT_EQ(raster.Height(), grid.grid.rows * row) << spec;
        EXPECT_EQ(result.symbol->moduleColumns, grid.grid.columns);
        EXPECT_EQ(result.symbol->moduleRows, grid.grid.rows);
        for (int y = 0; y < raster.Height(); ++y)
            for (int x = 0; x < raster.Width(); ++x)
                ASSERT_EQ(Ink(raster, x, y), grid.grid.Dark(x / module, y / row))
                    << spec << " at " << x << ", " << y;
        // The quiet zone is the standard's modules in pixels.
        EXPECT_EQ(result.symbol->quiet, Scaled(StandardQuietZone(spec.symbology), module));
    }
}

TEST(SymbolRaster, QuarterTurnsMoveEveryPixelAndTheQuietZoneWithIt)
{
    // Code 128 with its text is lopsided every way: a turn that mirrors shows.
    SymbolDescription spec = MakeSymbolDescription(Symbology::Code128, "QL-0042");
    spec.options.humanReadable = true;
    const SymbolResult upright = EncodeSymbol(spec);
    ASSERT_TRUE(upright.Ok());
    const Bitmap& u = upright.symbol->raster;
    const int w = u.Width(), h = u.Height();
    for (const int degrees : {90, 180, 270}) {
        spec.options.rotation = degrees;
        const SymbolResult turned = EncodeSymbol(spec);
        ASSERT_TRUE(turned.Ok()) << turned.message;
        const Bitmap& t = turned.symbol->raster;
        ASSERT_EQ(t.Width(), degrees == 180 ? w : h);
        ASSERT_EQ(t.Height(), degrees == 180 ? h : w);
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) {
                // Where the pixel came from, turning clockwise.
                const int ux = degrees == 90 ? y : degrees == 180 ? w - 1 - x : w - 1 - y;
                const int uy = degrees == 90 ? h - 1 - x : degrees == 180 ? h - 1 - y : x;
                ASSERT_EQ(Ink(t, x, y), Ink(u, ux, uy)) << degrees << ": " << x << ", " << y;
            }
        EXPECT_EQ(turned.symbol->text, upright.symbol->text);
    }
    // The 20-pixel zones left and right of the bars lie above and below when turned by 90.
    spec.options.rotation = 90;
    EXPECT_EQ(EncodeSymbol(spec).symbol->quiet, (QuietZone{0, 20, 0, 20}));
    EXPECT_EQ(TurnedClockwise(QuietZone{1, 2, 3, 4}, 90), (QuietZone{4, 1, 2, 3}));
    EXPECT_EQ(TurnedClockwise(QuietZone{1, 2, 3, 4}, 180), (QuietZone{3, 4, 1, 2}));
    EXPECT_EQ(TurnedClockwise(QuietZone{1, 2, 3, 4}, 270), (QuietZone{2, 3, 4, 1}));

    // Four quarter turns give the bitmap back.
    Bitmap back = u;
    for (int i = 0; i < 4; ++i) back = TurnClockwise(back, 90);
    EXPECT_TRUE(SameMonoPixels(back, u));
}

TEST(SymbolRaster, TheTextGoesCentredUnderTheBarsInTheBuiltInFont)
{
    // EAN-13 at 2-pixel modules: 190 pixels of bars, 13 digits of the built-in font 206
    // pixels wide; the box takes the wider, the bars centred 8 pixels in.
    const SymbolResult ean = EncodeSymbol(MakeSymbolDescription(Symbology::Ean13, "590123412345"));
    ASSERT_TRUE(ean.Ok());
    const EncodedSymbol& symbol = *ean.symbol;
    const Bitmap line = DrawGlyphLine("5901234123457");
    ASSERT_EQ(line.Width(), 206);
    ASSERT_EQ(line.Height(), 17);
    ASSERT_EQ(symbol.Width(), 206);
    ASSERT_EQ(symbol.Height(), 60 + kTextGap + 17);
    EXPECT_EQ(symbol.text, "5901234123457");
    for (int y = 0; y < line.Height(); ++y)
        for (int x = 0; x < line.Width(); ++x)
            ASSERT_EQ(Ink(symbol.raster, x, 60 + kTextGap + y), Ink(line, x, y)) << x << ", " << y;
    // The first bar of the start guard, 8 pixels in; nothing beside the bars.
    for (int y = 0; y < 60; ++y) {
        EXPECT_FALSE(Ink(symbol.raster, 7, y));
        EXPECT_TRUE(Ink(symbol.raster, 8, y) && Ink(symbol.raster, 9, y));
        EXPECT_FALSE(Ink(symbol.raster, 198, y));
    }
    for (int x = 0; x < symbol.Width(); ++x)
        for (int y = 60; y < 60 + kTextGap; ++y) EXPECT_FALSE(Ink(symbol.raster, x, y));
    // The 8 pixels beside the bars count towards the quiet zone of 11 and 7 modules.
    EXPECT_EQ(symbol.quiet, (QuietZone{22 - 8, 0, 14 - 8, 0}));

    // Without the text: the bars alone.
    SymbolDescription bare = MakeSymbolDescription(Symbology::Ean13, "590123412345");
    bare.options.humanReadable = false;
    const SymbolResult bars = EncodeSymbol(bare);
    ASSERT_TRUE(bars.Ok());
    EXPECT_EQ(bars.symbol->Width(), 190);
    EXPECT_EQ(bars.symbol->Height(), 60);
    EXPECT_TRUE(bars.symbol->text.empty());
}

TEST(SymbolRaster, TheBuiltInFontsLineIsTheLineThePlacementLaysOut)
{
    std::string every;
    for (int c = 32; c <= 126; ++c) every += static_cast<char>(c);
    for (const std::string& text : {every, std::string("5901234123457"), std::string("*A\x01B*")}) {
        const Bitmap line = DrawGlyphLine(text);
        Bitmap laid(line.Width(), line.Height(), 1);
        std::fill(laid.Bits(), laid.Bits() + laid.SizeInBytes(), 0xFF);
        const int end =
            LayOutGlyphText(text, 0, 0, [&laid](int x, int y) { laid.SetPixelColor(x, y, 0); });
        EXPECT_EQ(line.Width(), end - GlyphGap) << text;
        EXPECT_TRUE(SameMonoPixels(line, laid)) << text;
    }
    EXPECT_TRUE(DrawGlyphLine("").IsEmpty());
    EXPECT_TRUE(DrawGlyphLine("\x01").IsEmpty());
}

TEST(SymbolRaster, AnyTextRendererCanDrawTheText)
{
    // Another font: a renderer that draws a solid 10 x 5 block for any text.
    std::string asked;
    const TextLineRenderer block = [&asked](std::string_view text) {
        asked = text;
        return Bitmap(10, 5, 1); // black
    };
    SymbolDescription spec = MakeSymbolDescription(Symbology::Code39, "PART-42");
    spec.options.humanReadable = true;
    const SymbolResult result = EncodeSymbol(spec, block);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(asked, "*PART-42*"); // Code 39's text shows its start and stop characters
    const EncodedSymbol& symbol = *result.symbol;
    const int bars = symbol.moduleColumns * 2;
    ASSERT_EQ(symbol.Width(), bars);
    ASSERT_EQ(symbol.Height(), 60 + kTextGap + 5);
    const int left = (bars - 10) / 2;
    for (int x = 0; x < bars; ++x)
        for (int y = 60; y < symbol.Height(); ++y)
            ASSERT_EQ(Ink(symbol.raster, x, y), y >= 60 + kTextGap && x >= left && x < left + 10)
                << x << ", " << y;

    // A renderer that draws nothing leaves the bars alone.
    const SymbolResult none = EncodeSymbol(spec, [](std::string_view) { return Bitmap(); });
    ASSERT_TRUE(none.Ok());
    EXPECT_EQ(none.symbol->Height(), 60);
    EXPECT_TRUE(none.symbol->text.empty());

    // Bars and text taller than the panel can never fit.
    spec.options.barHeight = kMaxBarHeight;
    const SymbolResult tall =
        EncodeSymbol(spec, [](std::string_view) { return Bitmap(10, 40, 1); });
    EXPECT_FALSE(tall.Ok());
    EXPECT_EQ(tall.message, "Code 39's bars with the text under them are 242 px tall, more than "
                            "the panel's 240 px height");
    spec.options.rotation = 90; // along the panel's 320 pixels
    EXPECT_TRUE(EncodeSymbol(spec, [](std::string_view) { return Bitmap(10, 40, 1); }).Ok());
}

TEST(SymbolValues, SpecsAndSymbolsCompareAndPrint)
{
    const SymbolDescription qr = MakeSymbolDescription(Symbology::QrCode, "Quillon");
    SymbolDescription other = qr;
    EXPECT_EQ(other, qr);
    other.options.errorCorrection = kQrLevelM;
    EXPECT_NE(other, qr);
    std::ostringstream text;
    text << qr << " | " << MakeSymbolDescription(Symbology::Ean13, "590123412345") << " | "
         << MakeSymbolDescription(Symbology::Pdf417, "ABC");
    EXPECT_EQ(text.str(), "QR Code \"Quillon\" module 4, ec H, version 0, rotation 0 | "
                          "EAN-13 \"590123412345\" module 2, bar 60, rotation 0, text | "
                          "PDF417 \"ABC\" module 2, row 8, columns 4, ec auto, rotation 0");

    const SymbolResult a = EncodeSymbol(qr);
    const SymbolResult b = EncodeSymbol(qr);
    const SymbolResult c = EncodeSymbol(other);
    ASSERT_TRUE(a.Ok() && b.Ok() && c.Ok());
    EXPECT_EQ(*a.symbol, *b.symbol);
    EXPECT_NE(*a.symbol, *c.symbol); // level M: other modules, same version
    const EncodedSymbol copy = *a.symbol;
    EXPECT_EQ(copy, *a.symbol);
    std::ostringstream printed;
    printed << copy;
    EXPECT_EQ(printed.str(), "QR Code 84 x 84 px (21 x 21 modules), quiet 16/16/16/16");
}
