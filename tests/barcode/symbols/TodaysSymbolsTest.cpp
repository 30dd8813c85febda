// At their default options PDF417, QR Code and Interleaved 2 of 5 come out of the new road
// exactly as the placement preview has always drawn them: the same pixels at the same place.
#include "barcode/Barcode.h"
#include "barcode/Placement.h"
#include "barcode/QrPreview.h"
#include "tests/barcode/symbols/SymbolPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Positions as typed: the modes' defaults, corners, and far off the panel on every side.
const std::vector<Point> kTyped = {{24, 190},  {118, 190}, {118, 175},  {0, 0},
                                   {-5, 0},    {300, 200}, {400, 300},  {-500, -300},
                                   {10, -270}, {10, -290}, {200, 1000}, {319, 238}};

// A one-bit panel: white, or a pattern for the symbols combined by AND.
Bitmap Panel(bool patterned)
{
    Bitmap panel = WhitePanel();
    if (patterned)
        for (int y = 0; y < panel.Height(); ++y)
            for (int x = 0; x < panel.Width(); ++x)
                if ((x / 3 + y / 5) % 4 == 0)
                    panel.Row(y)[x / 8] &= static_cast<std::uint8_t>(~(0x80u >> (x % 8)));
    return panel;
}

// Today's preview step on a context over the panel, clipped to it as the repaint's is.
struct PreviewContext
{
    explicit PreviewContext(Bitmap& panel) : dc(&panel)
    {
        dc.SetClipRect(Rect{0, 0, kPanelPixelsWide, kPanelPixelsHigh});
    }
    DeviceContext dc;
    Bitmap scratch;
};

// The new road: the default spec, placed by its rules, drawn by AND.
Point DrawNew(Bitmap& panel, Symbology symbology, const std::string& text, Point typed)
{
    const SymbolResult result = EncodeSymbol(MakeSymbolDescription(symbology, text));
    EXPECT_TRUE(result.Ok()) << result.message;
    if (!result.Ok()) return {};
    const PlacedSymbol placed = PlaceSymbol(*result.symbol, typed);
    DrawSymbolAnd(panel, *result.symbol, placed.at);
    return placed.at;
}

std::string Mixed(std::size_t length)
{
    std::string s;
    for (std::size_t i = 0; s.size() < length; ++i) s += "Lot 0042; caf\xe9 " + std::to_string(i);
    s.resize(length);
    return s;
}

} // namespace

TEST(TodaysSymbols, Pdf417AtTheDefaultsIsTheSymbolThePreviewDraws)
{
    // Short texts keep the 4 x 6 grid; longer ones grow rows (and the placement moves them
    // up), bytes past ASCII go through byte compaction.
    for (const std::string& text :
         {std::string("ABC"), std::string("Quillon panel 0042"), Mixed(120), Mixed(400),
          std::string("12345678"), std::string("caf\xe9\x01\x02\x03")}) {
        const CBarcode figure(text);
        ASSERT_TRUE(figure.HasMatrix());
        for (const Point typed : kTyped) {
            // The preview copies its white too: compared on white.
            Bitmap today = Panel(false);
            PreviewContext preview(today);
            const Point at = PlacePdf417(typed, figure.m_symbol.m_nRows);
            DrawPdf417Preview(preview.dc, figure.m_symbol, at, preview.scratch);

            Bitmap now = Panel(false);
            EXPECT_EQ(DrawNew(now, Symbology::Pdf417, text, typed), at);
            EXPECT_TRUE(SameMonoPixels(now, today))
                << text.size() << " bytes at " << typed.x << ", " << typed.y;
        }
    }
}

TEST(TodaysSymbols, QrCodeAtTheDefaultsIsTheSymbolThePreviewDraws)
{
    for (const std::string& text :
         {std::string("Quillon"), std::string("https://example.org/p/0042"), Mixed(150),
          std::string("Gr\xc3\xbc\xc3\x9f"
                      "e 0123456789")}) {
        const QrSymbol symbol(text);
        ASSERT_TRUE(symbol.IsValid());
        for (const bool patterned : {false, true})
            for (const Point typed : kTyped) {
                Bitmap today = Panel(patterned);
                PreviewContext preview(today);
                ASSERT_TRUE(DrawQrModules(symbol.Code(), preview.scratch));
                const Point at = PlaceQr(typed, symbol.Width());
                DrawQrPreview(preview.dc, preview.scratch, symbol.Width(), at);

                Bitmap now = Panel(patterned);
                EXPECT_EQ(DrawNew(now, Symbology::QrCode, text, typed), at);
                EXPECT_TRUE(SameMonoPixels(now, today))
                    << text << " at " << typed.x << ", " << typed.y;
            }
    }
}

TEST(TodaysSymbols, InterleavedTwoOfFiveAtTheDefaultsIsTheStripThePreviewDraws)
{
    // 24 digits end at module 179, the preview's last; 40 run past it, where the panel cuts
    // the strip anyway.
    for (const std::string& text :
         {std::string("12"), std::string("1"), std::string("1234"), std::string("0123456789"),
          std::string(24, '8'), std::string(40, '8'), std::string(97, '3')}) {
        for (const bool patterned : {false, true})
            for (const Point typed : kTyped) {
                Bitmap today = Panel(patterned);
                PreviewContext preview(today);
                ASSERT_TRUE(BuildItfStrip(text.c_str(), preview.scratch));
                const Point at = PlaceItf(typed);
                DrawItfStrip(preview.dc, preview.scratch, at);

                Bitmap now = Panel(patterned);
                EXPECT_EQ(DrawNew(now, Symbology::Itf, text, typed), at);
                EXPECT_TRUE(SameMonoPixels(now, today))
                    << text << " at " << typed.x << ", " << typed.y;
            }
    }
}
