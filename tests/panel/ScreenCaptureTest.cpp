// The picture "Send Display to Target" takes from the window: each pixel of the canvas area
// the nearer of black and white, top row first.
#include "panel/ScreenCapture.h"

#include <gtest/gtest.h>

TEST(ScreenCapture, EachPixelBecomesTheNearerOfBlackAndWhite)
{
    Bitmap surface(330, 250, 32); // wider and taller than the canvas: the rest is not taken
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 330; ++x) surface.SetPixelColor(x, y, RGB(255, 255, 255));
    surface.SetPixelColor(0, 0, RGB(0, 0, 0));
    surface.SetPixelColor(9, 1, RGB(200, 30, 20));    // red: nearer black
    surface.SetPixelColor(10, 1, RGB(200, 230, 220)); // light: nearer white
    surface.SetPixelColor(319, 239, RGB(10, 10, 10));
    surface.SetPixelColor(325, 239, RGB(0, 0, 0));

    const PanelFrame frame = CaptureScreen(surface);
    const auto black = [&](int x, int y) { return !((frame[y * 40 + x / 8] >> (7 - x % 8)) & 1); };
    int count = 0;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x) count += black(x, y);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(black(0, 0));
    EXPECT_TRUE(black(9, 1));
    EXPECT_FALSE(black(10, 1));
    EXPECT_TRUE(black(319, 239));
}
