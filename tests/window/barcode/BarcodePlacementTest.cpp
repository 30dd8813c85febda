// Placing barcodes and text on the canvas: the modes, the coordinates and the previews.
#include "window/barcode/PlacementFixture.h"

#include "barcode/GlyphFont.h"

TEST_F(PlacementFixture, EachModeStartsAtItsPositionAndImagesKeepsIt)
{
    ASSERT_EQ(dlg->Placement().Mode(), 3); // the window starts in Text mode at 0, 0
    EXPECT_EQ(CoordsBox(), "0, 0");
    struct Case
    {
        int radio;
        int mode;
        const char* coords;
    };
    const Case cases[] = {
        {IDC_RADIO_PDF417, 0, "24, 190"}, {IDC_RADIO_QRCODE, 1, "118, 190"},
        {IDC_RADIO_ITOF, 2, "118, 175"},  {IDC_RADIO_TEXT, 3, "0, 0"},
        {IDC_RADIO_PDF417, 0, "24, 190"}, {IDC_RADIO_IMAGES, 4, "24, 190"},
    };
    for (const Case& c : cases) {
        Click(c.radio);
        EXPECT_EQ(dlg->Placement().Mode(), c.mode);
        EXPECT_EQ(CoordsBox(), c.coords) << c.radio;
        EXPECT_EQ(dlg->Placement().Coords(), c.coords) << c.radio;
    }
}

TEST_F(PlacementFixture, Pdf417SymbolIsMovedUpToEndAtRow238)
{
    Click(IDC_RADIO_PDF417);
    Type("Quillon");
    ASSERT_EQ(dlg->Placement().Barcode().m_symbol.m_nRows, 6);
    // 137 modules of 2 pixels and 6 rows of 8: the bars span 274 x 48 (the bitmap, padded to
    // 144 modules, covers 288 x 48).
    EXPECT_EQ(Ink(Shown()), (Rect{24, 190, 24 + 274, 190 + 48}));

    TypeCoords("24, 200");
    EXPECT_EQ(dlg->Placement().Coords(), "24, 190");
    EXPECT_EQ(CoordsBox(), "24, 190");
    EXPECT_EQ(Ink(Shown()), (Rect{24, 190, 24 + 274, 190 + 48}));

    TypeCoords("-8, 20"); // x is left alone, the canvas cuts the symbol
    EXPECT_EQ(CoordsBox(), "-8, 20");
    EXPECT_EQ(Ink(Shown()), (Rect{0, 20, -8 + 274, 20 + 48}));
    EXPECT_EQ(dlg->ScreenCount(), 1); // a preview stores nothing
}

TEST_F(PlacementFixture, QrSymbolStaysLeftOf319AndAbove238)
{
    Click(IDC_RADIO_QRCODE);
    Type("Hi");
    // Version 1: 21 modules of 4 x 4 pixels, moved up from 190 to 154 at once.
    EXPECT_EQ(CoordsBox(), "118, 154");
    EXPECT_EQ(Ink(Shown()), (Rect{118, 154, 118 + 84, 154 + 84}));
    TypeCoords("300, 0");
    EXPECT_EQ(CoordsBox(), "235, 0");
    EXPECT_EQ(Ink(Shown()), (Rect{235, 0, 235 + 84, 84}));
    TypeCoords("0, 200");
    EXPECT_EQ(CoordsBox(), "0, 154");
    TypeCoords("-7, -7");
    EXPECT_EQ(CoordsBox(), "0, 0");
    EXPECT_EQ(Ink(Shown()), (Rect{0, 0, 84, 84}));
}

TEST_F(PlacementFixture, ItfStripIsKeptWithinItsBoxAndOnlyDigitsShow)
{
    Click(IDC_RADIO_ITOF);
    Type("1234");
    EXPECT_EQ(CoordsBox(), "118, 175");
    // 4 quiet modules, then bars from module 4 to module 39 (the stop's last bar), 2 pixels
    // each, 60 high.
    EXPECT_EQ(Ink(Shown()), (Rect{118 + 8, 175, 118 + 2 * 40, 175 + 60}));
    TypeCoords("400, 300");
    EXPECT_EQ(CoordsBox(), "299, 218");
    // Cut by the canvas after module 10, a space.
    EXPECT_EQ(Ink(Shown()), (Rect{299 + 8, 218, 299 + 2 * 10, 240}));
    TypeCoords("-5, 0");
    EXPECT_EQ(CoordsBox(), "0, 1");

    Type("12a4"); // not digits: nothing shown, the position is left as typed
    TypeCoords("-5, 0");
    EXPECT_EQ(Shown(), White());
    EXPECT_EQ(CoordsBox(), "-5, 0");
}

TEST_F(PlacementFixture, TextModeDrawsGlyphsSideBySideWithoutBounds)
{
    ASSERT_EQ(dlg->Placement().Mode(), 3);
    Type("AB");
    const PanelFrame ab = Shown();
    // A from 0, B from 16 + 2; nothing in the gap.
    EXPECT_EQ(GetGlyph('A').Width(), 16);
    EXPECT_TRUE(Black(ab, 6, 0));
    EXPECT_TRUE(Black(ab, 18, 0));
    for (int y = 0; y < 23; ++y) EXPECT_FALSE(Black(ab, 16, y) || Black(ab, 17, y)) << y;
    EXPECT_EQ(CoordsBox(), "0, 0");

    // Without a comma the text is x 0, y 50.
    TypeCoords("50");
    EXPECT_EQ(Ink(Shown()).top, 50);
    EXPECT_EQ(Ink(Shown()).left, Ink(ab).left);
    // Half off the canvas: cut, and the coordinates stay as typed.
    TypeCoords("-10, 230");
    EXPECT_EQ(CoordsBox(), "-10, 230");
    EXPECT_EQ(Ink(Shown()).bottom, 240);
}

TEST_F(PlacementFixture, UpDownButtonsStepThePosition)
{
    Click(IDC_RADIO_PDF417);
    ASSERT_EQ(CoordsBox(), "24, 190");
    struct Case
    {
        int spin;
        bool decrease; // up or right: delta -1
        const char* coords;
    };
    const Case cases[] = {
        {IDC_SPIN_COORDS_Y, true, "24, 189"},  {IDC_SPIN_COORDS_Y, false, "24, 190"},
        {IDC_SPIN_COORDS_X, true, "25, 190"}, // the horizontal arrows count the other way
        {IDC_SPIN_COORDS_X, false, "24, 190"}, {IDC_SPIN_COORDS_X, false, "23, 190"},
    };
    for (const Case& c : cases) {
        Step(c.spin, c.decrease);
        EXPECT_EQ(CoordsBox(), c.coords);
        EXPECT_EQ(dlg->Placement().Coords(), c.coords);
    }
    // With a symbol shown, a step down past the canvas is taken back by the placement.
    Type("Quillon");
    Step(IDC_SPIN_COORDS_Y, false);
    EXPECT_EQ(CoordsBox(), "23, 190");
    Step(IDC_SPIN_COORDS_Y, true);
    EXPECT_EQ(CoordsBox(), "23, 189");
    EXPECT_EQ(Ink(Shown()).top, 189);
}

TEST_F(PlacementFixture, TextTypedInImagesModeOrWithAToolIsNotEncoded)
{
    Click(IDC_RADIO_PDF417);
    Type("first");
    ASSERT_EQ(dlg->Placement().Barcode().m_strText, "first");
    // Encoded in every typed mode, not only in PDF417 mode.
    Click(IDC_RADIO_TEXT);
    Type("second");
    EXPECT_EQ(dlg->Placement().Barcode().m_strText, "second");

    Click(IDC_RADIO_IMAGES);
    Type("third");
    EXPECT_EQ(dlg->Placement().Barcode().m_strText, "second");
    EXPECT_EQ(Shown(), White());
    Click(IDC_BUTTON_DRAW_OPEN_RECT);
    ASSERT_EQ(dlg->Placement().Mode(), -1);
    Type("fourth");
    EXPECT_EQ(dlg->Placement().Barcode().m_strText, "second");
    EXPECT_EQ(Shown(), White());

    // PDF417 shows the symbol of the last text typed in a typed mode until the text changes.
    Click(IDC_RADIO_PDF417);
    EXPECT_EQ(Read(Shown(), ZXing::BarcodeFormat::PDF417).bytes, "second");
    Type("fifth");
    EXPECT_EQ(Read(Shown(), ZXing::BarcodeFormat::PDF417).bytes, "fifth");
    // An emptied text keeps the symbol but shows nothing.
    Type("");
    EXPECT_EQ(dlg->Placement().Barcode().m_strText, "fifth");
    EXPECT_EQ(Shown(), White());
}
