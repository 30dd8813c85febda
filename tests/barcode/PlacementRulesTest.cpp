// Where each mode starts and how each symbol is kept on the canvas.
#include "barcode/Placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

TEST(Placement, EachTypedModeStartsAtItsOwnPosition)
{
    EXPECT_STREQ(DefaultCoords(kModePdf417), "24, 190");
    EXPECT_STREQ(DefaultCoords(kModeQrCode), "118, 190");
    EXPECT_STREQ(DefaultCoords(kModeItf), "118, 175");
    EXPECT_STREQ(DefaultCoords(kModeText), "0, 0");
    EXPECT_EQ(DefaultCoords(kModeImages), nullptr);
    EXPECT_EQ(DefaultCoords(kModeTool), nullptr);
}

struct PlaceCase
{
    Point typed;
    int size; // rows of a PDF417 symbol, modules of a QR symbol
    Point placed;
};

TEST(Placement, Pdf417MovesOnlyInYAndEndsAtRow238)
{
    const PlaceCase cases[] = {
        {{24, 200}, 6, {24, 190}}, // 48 pixels high
        {{24, 190}, 6, {24, 190}},
        {{500, 0}, 6, {500, 0}}, // x is never changed
        {{24, INT_MAX}, 6, {24, 190}},
        {{24, -300}, 6, {24, -260}}, // far above: back to -260
        {{24, -270}, 6, {24, -270}}, // -280 to -260 stays
        {{24, -260}, 90, {24, -260}},
        {{24, -259}, 90, {24, 238 - 720}}, // taller than the canvas: ends at 238
        {{24, INT_MIN}, 6, {24, -260}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(PlacePdf417(c.typed, c.size), c.placed) << c.typed.x << ", " << c.typed.y;
}

TEST(Placement, QrKeepsTheSymbolLeftOf319AndAbove238)
{
    const PlaceCase cases[] = {
        {{300, 0}, 21, {235, 0}}, // 84 x 84 pixels
        {{0, 200}, 21, {0, 154}},
        {{118, 190}, 21, {118, 154}},
        {{-5, -9}, 21, {0, 0}},
        {{INT_MAX, INT_MAX}, 21, {235, 154}},
        {{INT_MIN, INT_MIN}, 21, {0, 0}},
        // Larger than the canvas: the right and bottom bounds come last and win.
        {{10, 10}, 177, {319 - 708, 238 - 708}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(PlaceQr(c.typed, c.size), c.placed) << c.typed.x << ", " << c.typed.y;
}

TEST(Placement, ItfKeepsA20PixelBoxOnTheCanvas)
{
    const PlaceCase cases[] = {
        {{400, 300}, 0, {299, 218}}, {{-5, 0}, 0, {0, 1}},        {{299, 218}, 0, {299, 218}},
        {{300, 219}, 0, {299, 218}}, {{118, 175}, 0, {118, 175}}, {{INT_MAX, INT_MIN}, 0, {299, 1}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(PlaceItf(c.typed), c.placed) << c.typed.x << ", " << c.typed.y;
}
