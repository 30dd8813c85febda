// Options out of range, and options that could never give a symbol on the panel, are refused
// with the limit they break; a symbol merely too large for its data is placed by the rules
// the placement has always used and reported cut.
#include "barcode/symbols/OptionLimits.h"
#include "tests/barcode/symbols/SymbolPanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

struct LimitCase
{
    const char* name;
    Symbology symbology;
    std::function<void(SymbolOptions&)> change;
    std::string message; // empty: accepted
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionLimits : public testing::TestWithParam<LimitCase>
{
};

TEST_P(OptionLimits, RefusedWithTheLimitOrAccepted)
{
    const LimitCase& c = GetParam();
    SymbolDescription spec = MakeSymbolDescription(c.symbology, "12345670");
    if (c.symbology == Symbology::Gs1_128) spec.data = "[01]09501101530003";
    if (c.symbology == Symbology::Ean13) spec.data = "590123412345";
    c.change(spec.options);
    EXPECT_EQ(CheckOptions(spec), c.message);
    // Encoding refuses with the same words, before it looks at the data.
    const SymbolResult result = EncodeSymbol(spec);
    EXPECT_EQ(result.Ok(), c.message.empty()) << result.message;
    if (!c.message.empty()) {
        EXPECT_EQ(result.message, c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionLimits,
    testing::Values(
        LimitCase{"module_0", Symbology::Code128, [](SymbolOptions& o) { o.moduleWidth = 0; },
                  "The module width is 1 to 4 pixels, not 0"},
        LimitCase{"module_5", Symbology::QrCode, [](SymbolOptions& o) { o.moduleWidth = 5; },
                  "The module width is 1 to 4 pixels, not 5"},
        LimitCase{"rotation_45", Symbology::Aztec, [](SymbolOptions& o) { o.rotation = 45; },
                  "Rotation is 0, 90, 180 or 270 degrees, not 45"},
        LimitCase{"bar_7", Symbology::Itf, [](SymbolOptions& o) { o.barHeight = 7; },
                  "The bar height is 8 to 200 pixels, not 7"},
        LimitCase{"bar_201", Symbology::Ean8, [](SymbolOptions& o) { o.barHeight = 201; },
                  "The bar height is 8 to 200 pixels, not 201"},
        LimitCase{"row_of_two_modules", Symbology::Pdf417,
                  [](SymbolOptions& o) {
                      o.moduleWidth = 3;
                      o.rowHeight = 8;
                  },
                  "A PDF417 row is 9 to 32 pixels high at 3-pixel modules, not 8"},
        LimitCase{"row_33", Symbology::Pdf417, [](SymbolOptions& o) { o.rowHeight = 33; },
                  "A PDF417 row is 6 to 32 pixels high at 2-pixel modules, not 33"},
        LimitCase{"columns_0", Symbology::Pdf417, [](SymbolOptions& o) { o.columns = 0; },
                  "PDF417 takes 1 to 30 columns, not 0"},
        LimitCase{"pdf417_level_9", Symbology::Pdf417,
                  [](SymbolOptions& o) { o.errorCorrection = 9; },
                  "PDF417 error correction is level 0 to 8 or automatic, not 9"},
        LimitCase{"qr_level_automatic", Symbology::QrCode,
                  [](SymbolOptions& o) { o.errorCorrection = kEcAutomatic; },
                  "QR Code error correction is level L, M, Q or H"},
        LimitCase{"qr_version_41", Symbology::QrCode, [](SymbolOptions& o) { o.leastVersion = 41; },
                  "The least QR Code version is 1 to 40 or any, not 41"},
        LimitCase{"aztec_level_0", Symbology::Aztec,
                  [](SymbolOptions& o) { o.errorCorrection = 0; },
                  "Aztec error correction is level 1 to 4 or automatic, not 0"},
        // Options a symbology does not take are not its concern.
        LimitCase{"columns_of_code_128", Symbology::Code128,
                  [](SymbolOptions& o) { o.columns = 99; }, ""},
        LimitCase{"bar_of_qr_code", Symbology::QrCode, [](SymbolOptions& o) { o.barHeight = 0; },
                  ""},
        // Never on the panel: the smallest symbol at these options is larger.
        LimitCase{"pdf417_6_columns", Symbology::Pdf417, [](SymbolOptions& o) { o.columns = 6; },
                  "PDF417 with 6 columns is 171 modules wide: 342 px at 2-pixel modules, more "
                  "than the panel's 320 px width"},
        LimitCase{"pdf417_5_columns", Symbology::Pdf417, [](SymbolOptions& o) { o.columns = 5; },
                  ""},
        LimitCase{"pdf417_turned", Symbology::Pdf417, [](SymbolOptions& o) { o.rotation = 90; },
                  "PDF417 with 4 columns is 137 modules wide: 274 px at 2-pixel modules, more "
                  "than the panel's 240 px height"},
        LimitCase{"ean13_module_4", Symbology::Ean13, [](SymbolOptions& o) { o.moduleWidth = 4; },
                  "EAN-13 is at least 95 modules long: 380 px at 4-pixel modules, more than the "
                  "panel's 320 px width"},
        LimitCase{"ean13_module_3_turned", Symbology::Ean13,
                  [](SymbolOptions& o) {
                      o.moduleWidth = 3;
                      o.rotation = 270;
                  },
                  "EAN-13 is at least 95 modules long: 285 px at 3-pixel modules, more than the "
                  "panel's 240 px height"},
        LimitCase{"ean13_module_3", Symbology::Ean13, [](SymbolOptions& o) { o.moduleWidth = 3; },
                  ""},
        LimitCase{"qr_version_11_module_4", Symbology::QrCode,
                  [](SymbolOptions& o) { o.leastVersion = 11; },
                  "QR Code version 11 is 61 modules wide: 244 px at 4-pixel modules, more than "
                  "the panel's 240 px height"},
        LimitCase{"qr_version_10_module_4", Symbology::QrCode,
                  [](SymbolOptions& o) { o.leastVersion = 10; }, ""},
        LimitCase{"gs1_128_module_4", Symbology::Gs1_128,
                  [](SymbolOptions& o) { o.moduleWidth = 4; }, ""}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

PlacedSymbol Placed(const SymbolDescription& spec, Point typed)
{
    const SymbolResult result = EncodeSymbol(spec);
    EXPECT_TRUE(result.Ok()) << result.message;
    return result.Ok() ? PlaceSymbol(*result.symbol, typed) : PlacedSymbol{};
}

} // namespace

TEST(SymbolPlacement, ASymbolThatFitsIsKeptOnThePanelByTheRules)
{
    // QR Code's rule: x and y at least 0, the far edges at column 319 and row 238.
    const PlacedSymbol qr = Placed(MakeSymbolDescription(Symbology::QrCode, "Quillon"), {300, 200});
    EXPECT_EQ(qr.at, (Point{235, 154}));
    EXPECT_EQ(qr.box, (Rect{235, 154, 319, 238}));
    EXPECT_FALSE(qr.cut);
    // Its quiet zone of 4 modules reaches past the right and bottom edges.
    EXPECT_EQ(qr.quietBox, (Rect{219, 138, 335, 254}));
    EXPECT_TRUE(qr.quietZoneCut);

    // The new symbologies take the same rule with their own size.
    const PlacedSymbol dm = Placed(MakeSymbolDescription(Symbology::DataMatrix, "SN 42"), {-5, -5});
    EXPECT_EQ(dm.at, (Point{0, 0}));
    EXPECT_FALSE(dm.cut);
    EXPECT_TRUE(dm.quietZoneCut);
    // Aztec needs no quiet zone.
    const PlacedSymbol aztec = Placed(MakeSymbolDescription(Symbology::Aztec, "Row 7"), {0, 0});
    EXPECT_FALSE(aztec.cut);
    EXPECT_FALSE(aztec.quietZoneCut);
    // A linear symbol turned stands on its end.
    SymbolDescription turned = MakeSymbolDescription(Symbology::Code128, "QL-0042");
    turned.options.rotation = 90;
    const PlacedSymbol code128 = Placed(turned, {400, 400});
    EXPECT_EQ(code128.box.Width(), 60);
    EXPECT_EQ(code128.box.right, 319);
    EXPECT_EQ(code128.box.bottom, 238);
    EXPECT_FALSE(code128.cut);
}

TEST(SymbolPlacement, ASymbolLargerThanThePanelIsPlacedByTheSameRulesAndReportedCut)
{
    // Code 128 of 20 characters at 4-pixel modules is wider than the panel: QR Code's rule
    // puts its right edge at column 319, its left edge off the panel.
    SymbolDescription wide = MakeSymbolDescription(Symbology::Code128, "QUILLON-LABEL-000042");
    wide.options.moduleWidth = 4;
    const PlacedSymbol code128 = Placed(wide, {10, 10});
    EXPECT_TRUE(code128.cut);
    EXPECT_LT(code128.at.x, 0);
    EXPECT_EQ(code128.box.right, 319);

    // Interleaved 2 of 5 keeps its 20 x 20 box rule: at x 299 the strip runs off the right.
    const PlacedSymbol itf =
        Placed(MakeSymbolDescription(Symbology::Itf, "0123456789"), {400, 300});
    EXPECT_EQ(itf.at, (Point{299, 218}));
    EXPECT_TRUE(itf.cut);
    const PlacedSymbol itfLeft =
        Placed(MakeSymbolDescription(Symbology::Itf, "0123456789"), {0, 1});
    EXPECT_FALSE(itfLeft.cut);

    // PDF417 taller than the panel: its rule moves it up until its bottom is row 238.
    const PlacedSymbol pdf417 =
        Placed(MakeSymbolDescription(Symbology::Pdf417, std::string(300, 'x')), {24, 190});
    EXPECT_EQ(pdf417.box.bottom, 238);
    EXPECT_LT(pdf417.at.y, 0);
    EXPECT_TRUE(pdf417.cut);

    // The drawing is cut at the panel's edges, wherever the position lies.
    const SymbolResult result = EncodeSymbol(wide);
    ASSERT_TRUE(result.Ok());
    for (const Point at :
         {code128.at, Point{INT_MIN, INT_MIN}, Point{INT_MAX, INT_MAX}, Point{-10, 230}}) {
        Bitmap panel = WhitePanel();
        DrawSymbolAnd(panel, *result.symbol, at);
        for (int y = 0; y < panel.Height(); ++y)
            for (int x = 0; x < panel.Width(); ++x) {
                const long long sx = static_cast<long long>(x) - at.x;
                const long long sy = static_cast<long long>(y) - at.y;
                const bool inside = sx >= 0 && sy >= 0 && sx < result.symbol->Width() &&
                                    sy < result.symbol->Height();
                const bool ink = inside && result.symbol->raster.GetPixelColor(
                                               static_cast<int>(sx), static_cast<int>(sy)) == 0;
                ASSERT_EQ(panel.GetPixelColor(x, y) == 0, ink) << x << ", " << y;
            }
    }
}
