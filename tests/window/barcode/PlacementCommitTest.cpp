// "Commit" of a placed barcode or text: what the stored screen holds, read back with a real
// barcode reader.
#include "window/barcode/PlacementFixture.h"

#include "barcode/GlyphText.h"

#include <vector>

namespace {

struct ModeTexts
{
    int radio;
    ZXing::BarcodeFormat format;
    const char* coords;                                     // null: the mode's own start position
    std::vector<std::pair<std::string, std::string>> texts; // typed, read back
};

} // namespace

TEST_F(PlacementFixture, CommittedSymbolsReadBackAsTheTypedText)
{
    const ModeTexts modes[] = {
        {IDC_RADIO_PDF417,
         ZXing::BarcodeFormat::PDF417,
         nullptr,
         {{"A", "A"},
          {"Quillon 320 x 240", "Quillon 320 x 240"},
          {"Order 20240917 #7: 13 digits 1234567890123 & more",
           "Order 20240917 #7: 13 digits 1234567890123 & more"},
          {std::string(120, 'e') + " panel", std::string(120, 'e') + " panel"}}},
        {IDC_RADIO_QRCODE,
         ZXing::BarcodeFormat::QRCode,
         nullptr,
         {{"1", "1"},
          {"Hi", "Hi"},
          {"https://example.invalid/quillon?screen=42",
           "https://example.invalid/quillon?screen=42"},
          {std::string(110, 'q'), std::string(110, 'q')}}},
        {IDC_RADIO_ITOF,
         ZXing::BarcodeFormat::ITF,
         "20, 100",
         {{"123456", "123456"},
          {"12345", "012345"}, // an odd count gets a leading 0
          {"9876543", "09876543"},
          {"123456789012345", "0123456789012345"}}},
    };
    for (const ModeTexts& mode : modes) {
        for (const auto& [typed, expected] : mode.texts) {
            SCOPED_TRACE(typed);
            Click(mode.radio);
            if (mode.coords) TypeCoords(mode.coords);
            Type(typed);
            const int before = dlg->ScreenCount();
            Click(IDC_BUTTON_COMMIT);
            ASSERT_EQ(dlg->ScreenCount(), before + 1);
            // The symbol is part of the screen now: the text box is empty and the window
            // shows the stored screen alone.
            EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_BARCODE_TEXT), "");
            EXPECT_EQ(Shown(), Newest());
            const Rect ink = Ink(Newest());
            EXPECT_TRUE(ink.left > 0 && ink.top > 0 && ink.right < 320 && ink.bottom < 240)
                << "the whole symbol is on the canvas";
            const ReadResult read = Read(Newest(), mode.format);
            EXPECT_TRUE(read.found) << read.error;
            EXPECT_EQ(read.bytes, expected);
            prompts.QueueChoice(0); // Yes: the eraser asks for the screen just stored
            Click(IDC_BUTTON_DRAW_ERASE);
            ASSERT_EQ(Newest(), White());
        }
    }
}

TEST_F(PlacementFixture, CommittedTextHoldsTheGlyphsAtTheTypedPosition)
{
    Click(IDC_RADIO_TEXT);
    TypeCoords("30, 40");
    Type("Quillon 1.0");
    Click(IDC_BUTTON_COMMIT);
    EXPECT_EQ(dlg->ScreenCount(), 2);
    PanelFrame expected = White();
    LayOutGlyphText("Quillon 1.0", 30, 40, [&expected](int x, int y) {
        expected[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
            static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    });
    EXPECT_EQ(Newest(), expected);
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_BARCODE_TEXT), "");
}

TEST_F(PlacementFixture, CommitStoresNothingWithoutASymbol)
{
    DrawBlock(5, 5); // something on the screen, which stays as it is
    const PanelFrame screen = Newest();
    struct Case
    {
        int radio;
        std::string text;
    };
    const Case cases[] = {
        {IDC_RADIO_PDF417, ""},
        {IDC_RADIO_QRCODE, ""},
        {IDC_RADIO_ITOF, ""},
        // Texts no symbol can be made of: longer than the barcode figure keeps, more than
        // a QR Code holds at level H, not digits.
        {IDC_RADIO_PDF417, std::string(1000, 'q')},
        {IDC_RADIO_QRCODE, std::string(3000, 'x')},
        {IDC_RADIO_ITOF, "12a4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        Click(c.radio);
        Type(c.text);
        EXPECT_EQ(Shown(), screen);
        const int before = dlg->ScreenCount();
        Click(IDC_BUTTON_COMMIT);
        EXPECT_EQ(dlg->ScreenCount(), before);
        EXPECT_EQ(Newest(), screen);
        EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_BARCODE_TEXT), "");
        // Nothing is left to store at a later repaint.
        dlg->RedrawWindow();
        EXPECT_EQ(dlg->ScreenCount(), before);
    }
}

TEST_F(PlacementFixture, AQrCommitStoresOneScreenAndLaterRepaintsNone)
{
    Click(IDC_RADIO_QRCODE);
    Type("once");
    Click(IDC_BUTTON_COMMIT);
    ASSERT_EQ(dlg->ScreenCount(), 2);
    // The next symbol is only a preview again, however often the window repaints.
    Type("twice");
    for (int i = 0; i < 3; ++i) Repaint();
    EXPECT_EQ(dlg->ScreenCount(), 2);
    EXPECT_EQ(Read(Newest(), ZXing::BarcodeFormat::QRCode).bytes, "once");
}

TEST_F(PlacementFixture, AFigureDrawnInQrModeKeepsTheScreenBeneath)
{
    // A tool chosen, then QR Code: the tool still draws while the symbol is previewed.
    DrawBlock(200, 20, 30, 30);
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    Click(IDC_RADIO_QRCODE);
    Type("beneath");
    PanelFrame expected = Newest();
    DrawBlock(10, 10, 4, 4);
    // The stored screen is the old one with the new figure, plus the preview the window
    // showed, and nothing of the symbol's bare module matrix.
    for (int y = 10; y < 14; ++y)
        for (int x = 10; x < 14; ++x)
            expected[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
                static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    const PanelFrame stored = Newest();
    EXPECT_TRUE(Black(stored, 210, 30));
    const Rect symbol = Ink(Shown());
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if (!symbol.Contains(x, y) || (x >= 200 && x < 230 && y >= 20 && y < 50)) {
                ASSERT_EQ(Black(stored, x, y), Black(expected, x, y)) << x << ", " << y;
            }
}
