// The canvas's scale: the fixed scales and "Fit to window", stepping between them, what the
// settings keep, and the panel pixel under a pointer at every scale, fractional positions and
// the canvas's edges included.
#include "window/view/CanvasScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

void PrintTo(const CanvasScale& scale, std::ostream* out)
{
    *out << scale.Name();
}

namespace {

TEST(CanvasScaleTest, FixedScalesStayWithinOneToFour)
{
    EXPECT_EQ(CanvasScale().FactorIn({}), 1);
    EXPECT_EQ(CanvasScale::Times(3).FactorIn({100, 100}), 3);
    EXPECT_EQ(CanvasScale::Times(0).FactorIn({}), 1);
    EXPECT_EQ(CanvasScale::Times(9).FactorIn({}), 4);
    EXPECT_FALSE(CanvasScale::Times(2).IsFit());
}

TEST(CanvasScaleTest, FitToWindowTakesTheLargestWholeScaleThatFits)
{
    struct Case
    {
        ViewSize area;
        int factor;
    };
    const Case cases[] = {
        {{320, 240}, 1},   {{639, 479}, 1},  {{640, 480}, 2}, {{640, 479}, 1}, {{1920, 1080}, 4},
        {{2560, 1440}, 6}, {{3840, 480}, 2}, {{0, 0}, 1},     {{-5, 900}, 1},  {{100, 100}, 1},
    };
    const CanvasScale fit = CanvasScale::FitToWindow();
    for (const Case& c : cases) {
        EXPECT_EQ(fit.FactorIn(c.area), c.factor) << c.area.width << " x " << c.area.height;
        // What it gives always fits, unless even 1x does not.
        const ViewSize shown = CanvasViewSize(c.factor);
        if (c.factor > 1) {
            EXPECT_LE(shown.width, c.area.width);
            EXPECT_LE(shown.height, c.area.height);
        }
    }
}

TEST(CanvasScaleTest, LargerAndSmallerStepThroughTheFixedScales)
{
    const ViewSize small{400, 300}, large{2560, 1440};
    EXPECT_EQ(CanvasScale().Larger(small), CanvasScale::Times(2));
    EXPECT_EQ(CanvasScale::Times(3).Larger(small), CanvasScale::Times(4));
    EXPECT_EQ(CanvasScale::Times(4).Larger(small), CanvasScale::Times(4));
    EXPECT_EQ(CanvasScale::Times(4).Smaller(small), CanvasScale::Times(3));
    EXPECT_EQ(CanvasScale().Smaller(small), CanvasScale());
    // From "Fit to window", a step goes from the scale shown.
    EXPECT_EQ(CanvasScale::FitToWindow().Larger(small), CanvasScale::Times(2));
    EXPECT_EQ(CanvasScale::FitToWindow().Smaller(large), CanvasScale::Times(4));
    EXPECT_EQ(CanvasScale::FitToWindow().Larger(large), CanvasScale::FitToWindow());
    EXPECT_EQ(CanvasScale::FitToWindow().Smaller(small), CanvasScale::FitToWindow());
}

TEST(CanvasScaleTest, NamesAndSettingsRoundTrip)
{
    EXPECT_EQ(CanvasScale::Times(3).Name(), "3x");
    EXPECT_EQ(CanvasScale::FitToWindow().Name(), "Fit to window");
    for (const CanvasScale& scale :
         {CanvasScale::Times(1), CanvasScale::Times(2), CanvasScale::Times(3),
          CanvasScale::Times(4), CanvasScale::FitToWindow()})
        EXPECT_EQ(CanvasScale::FromSettingText(scale.SettingText()), scale) << scale.Name();
    for (const char* bad : {"", "0", "5", "12", "Fit", "2x", " 2"})
        EXPECT_FALSE(CanvasScale::FromSettingText(bad)) << bad;
}

TEST(CanvasScaleTest, ThePixelUnderThePointerAtEveryScale)
{
    struct Case
    {
        double x, y;
        int factor;
        Point pixel;
    };
    const double justBelow3 = std::nextafter(3.0, 0.0);
    const Case cases[] = {
        {0, 0, 1, {0, 0}},
        {319.99, 239.99, 1, {319, 239}},
        {2.5, 0.5, 1, {2, 0}},
        // 3x: each pixel a block of three; the block's last fraction is still the pixel.
        {8.999, 5.999, 3, {2, 1}},
        {9.0, 6.0, 3, {3, 2}},
        {justBelow3, justBelow3, 3, {0, 0}},
        {3.0, 3.0, 3, {1, 1}},
        {959.5, 719.5, 3, {319, 239}},
        {2.0, 7.75, 2, {1, 3}},
        {1279.9, 959.9, 4, {319, 239}},
        {12.0, 11.99, 4, {3, 2}},
        // Beyond the canvas, as a drag that leaves it reports: the pixels go on counting.
        {-0.25, -0.25, 3, {-1, -1}},
        {-3.0, -3.01, 3, {-1, -2}},
        {960.0, 720.0, 3, {320, 240}},
        {1e12, -1e12, 2, {1 << 29, -(1 << 29)}},
        {std::numeric_limits<double>::quiet_NaN(), 4.5, 2, {0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelPixelAt(c.x, c.y, c.factor), c.pixel)
            << c.x << ", " << c.y << " at " << c.factor << "x";
}

TEST(CanvasScaleTest, EveryPositionInABlockMapsToItsPixel)
{
    // Quarter positions across a row of blocks: each lands in the block that holds it, and
    // the block of that pixel holds the position.
    for (int factor = 1; factor <= 6; ++factor) {
        for (int q = 0; q < 40 * factor; ++q) {
            const double x = q * 0.25;
            const Point pixel = PanelPixelAt(x, x, factor);
            const Rect block = ViewBlockOf(pixel, factor);
            EXPECT_TRUE(block.left <= x && x < block.right) << x << " at " << factor << "x";
            EXPECT_EQ(pixel.x, static_cast<int>(x) / factor);
        }
    }
}

TEST(CanvasScaleTest, TheGridShowsFromFourTimes)
{
    for (int factor : {1, 2, 3}) {
        const PixelGrid grid = PixelGridAt(factor);
        EXPECT_TRUE(grid.columns.empty() && grid.rows.empty()) << factor;
    }
    const PixelGrid grid = PixelGridAt(4);
    ASSERT_EQ(grid.columns.size(), 319u);
    ASSERT_EQ(grid.rows.size(), 239u);
    EXPECT_EQ(grid.columns.front(), 4);
    EXPECT_EQ(grid.columns.back(), 1276);
    EXPECT_EQ(grid.rows.back(), 956);
    // Every line lies on the first column of a block: the pixel there is the one to its right.
    for (int column : grid.columns) EXPECT_EQ(PanelPixelAt(column, 0, 4).x * 4, column);
    EXPECT_EQ(PixelGridAt(6).columns.front(), 6);
}

} // namespace
