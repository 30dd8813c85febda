// Where a picture lands in each fitting mode, for pictures wider, taller and smaller than the
// panel, and how area averaging turns source pixels into result pixels.
#include <gtest/gtest.h>

#include "picture/AreaScale.h"
#include "picture/FitGeometry.h"
#include "picture/PictureSupport.h"

namespace {

struct FitCase
{
    int width, height;
    FitMode mode;
    std::int64_t scaledWidth, scaledHeight;
    int left, top, resultWidth, resultHeight;
};

TEST(FitGeometry, EachModeOnWiderTallerAndSmallerPictures)
{
    const FitCase cases[] = {
        // The panel's own size: nothing moves in any mode.
        {320, 240, FitMode::Fit, 320, 240, 0, 0, 320, 240},
        {320, 240, FitMode::Fill, 320, 240, 0, 0, 320, 240},
        {320, 240, FitMode::Original, 320, 240, 0, 0, 320, 240},
        // Wider than the panel's shape.
        {4000, 1000, FitMode::Fit, 320, 80, 0, 0, 320, 80},
        {4000, 1000, FitMode::Fill, 960, 240, 320, 0, 320, 240},
        {4000, 1000, FitMode::Stretch, 320, 240, 0, 0, 320, 240},
        {4000, 1000, FitMode::Original, 4000, 1000, 0, 0, 320, 240},
        // Taller.
        {600, 1800, FitMode::Fit, 80, 240, 0, 0, 80, 240},
        {600, 1800, FitMode::Fill, 320, 960, 0, 360, 320, 240},
        {600, 1800, FitMode::Original, 600, 1800, 0, 0, 320, 240},
        // Smaller: fit and fill enlarge, original keeps it as it is.
        {40, 10, FitMode::Fit, 320, 80, 0, 0, 320, 80},
        {40, 10, FitMode::Fill, 960, 240, 320, 0, 320, 240},
        {40, 10, FitMode::Stretch, 320, 240, 0, 0, 320, 240},
        {40, 10, FitMode::Original, 40, 10, 0, 0, 40, 10},
        // Rounding, halves up: 2 x 320 / 3 = 213.3; 250 x 240 / 1000 = 60 exactly;
        // 7 x 240 / 16 = 105 exactly; 1 x 320 / 640 = 0.5 -> 1.
        {3, 2, FitMode::Fit, 320, 213, 0, 0, 320, 213},
        {250, 1000, FitMode::Fit, 60, 240, 0, 0, 60, 240},
        {640, 1, FitMode::Fit, 320, 1, 0, 0, 320, 1},
        // Never smaller than one pixel, however thin.
        {10000, 1, FitMode::Fit, 320, 1, 0, 0, 320, 1},
        {1, 10000, FitMode::Fit, 1, 240, 0, 0, 1, 240},
        // An odd overhang puts the extra column on the right.
        {321, 240, FitMode::Fill, 321, 240, 0, 0, 320, 240},
        {323, 240, FitMode::Fill, 323, 240, 1, 0, 320, 240},
    };
    for (const FitCase& c : cases) {
        const FitGeometry g = ComputeFit(c.width, c.height, c.mode);
        const std::string what =
            std::to_string(c.width) + " x " + std::to_string(c.height) + " " + FitModeName(c.mode);
        EXPECT_EQ(g.scaledWidth, c.scaledWidth) << what;
        EXPECT_EQ(g.scaledHeight, c.scaledHeight) << what;
        EXPECT_EQ(g.left, c.left) << what;
        EXPECT_EQ(g.top, c.top) << what;
        EXPECT_EQ(g.width, c.resultWidth) << what;
        EXPECT_EQ(g.height, c.resultHeight) << what;
    }
}

struct SizeCase
{
    int width, height;
    FitMode mode;
    PictureSize size;
    int resultWidth, resultHeight;
    int left, top;
};

PictureSize Pixels(int w, int h)
{
    return {SizeKind::Pixels, w, h, 100};
}

PictureSize Percent(int p)
{
    return {SizeKind::Percent, 320, 240, p};
}

TEST(FitGeometry, ATargetSizeIsTheBoxTheFittingWorksIn)
{
    const SizeCase cases[] = {
        // The panel: as without a size.
        {4000, 3000, FitMode::Fit, PictureSize{}, 320, 240, 0, 0},
        // A box: fit keeps the shape inside it, fill covers it and keeps the centre, stretch
        // is the box, original cuts the top-left of the box's size.
        {4000, 3000, FitMode::Fit, Pixels(100, 100), 100, 75, 0, 0},
        {4000, 3000, FitMode::Fill, Pixels(100, 100), 100, 100, 16, 0},
        {4000, 3000, FitMode::Stretch, Pixels(100, 100), 100, 100, 0, 0},
        {4000, 3000, FitMode::Original, Pixels(100, 100), 100, 100, 0, 0},
        {60, 20, FitMode::Original, Pixels(100, 100), 60, 20, 0, 0},
        {60, 20, FitMode::Fit, Pixels(320, 50), 150, 50, 0, 0},
        {1, 1, FitMode::Fit, Pixels(1, 1), 1, 1, 0, 0},
        // Percent of the picture's own size, shape kept, whatever the mode: 12.5 -> 13.
        {4000, 3000, FitMode::Fit, Percent(5), 200, 150, 0, 0},
        {4000, 3000, FitMode::Fill, Percent(5), 200, 150, 0, 0},
        {4000, 3000, FitMode::Original, Percent(5), 200, 150, 0, 0},
        {25, 25, FitMode::Fit, Percent(50), 13, 13, 0, 0},
        {32, 16, FitMode::Original, Percent(400), 128, 64, 0, 0},
        {3, 1, FitMode::Fit, Percent(1), 1, 1, 0, 0},
        // Larger than the panel: as large as fits, still the picture's shape.
        {4000, 3000, FitMode::Fill, Percent(50), 320, 240, 0, 0},
        {1000, 250, FitMode::Original, Percent(100), 320, 80, 0, 0},
    };
    for (const SizeCase& c : cases) {
        const FitGeometry g =
            ComputeFit(c.width, c.height, FittingFor(c.mode, c.size, c.width, c.height));
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) + " " +
                                 FitModeName(c.mode) + " " + PictureSizeName(c.size);
        EXPECT_EQ(g.width, c.resultWidth) << what;
        EXPECT_EQ(g.height, c.resultHeight) << what;
        EXPECT_EQ(g.left, c.left) << what;
        EXPECT_EQ(g.top, c.top) << what;
    }
}

TEST(FitGeometry, ExtremeShapesStayInRange)
{
    // A line of a hundred million pixels filled to the panel is 24 billion wide before the
    // window is cut from its middle.
    const FitGeometry g = ComputeFit(100'000'000, 1, FitMode::Fill);
    EXPECT_EQ(g.scaledWidth, 24'000'000'000);
    EXPECT_EQ(g.left, (24'000'000'000 - 320) / 2);
    EXPECT_EQ(g.width, 320);
    EXPECT_EQ(g.height, 240);
}

FitGeometry Scale(std::int64_t toWidth, std::int64_t toHeight)
{
    FitGeometry g;
    g.scaledWidth = toWidth;
    g.scaledHeight = toHeight;
    g.width = static_cast<int>(toWidth);
    g.height = static_cast<int>(toHeight);
    return g;
}

std::vector<int> RowOf(const GrayPicture& gray, int y = 0)
{
    return std::vector<int>(gray.Row(y), gray.Row(y) + gray.width);
}

TEST(AreaScale, WeighsEachSourcePixelByTheAreaItCovers)
{
    // Three pixels to two: each result pixel is one and a half source pixels.
    // (0 x 2 + 90 x 1) / 3 = 30; (90 x 1 + 255 x 2) / 3 = 200.
    EXPECT_EQ(RowOf(ScaleToFit(GrayOfRows({{0, 90, 255}}), Scale(2, 1))),
              (std::vector<int>{30, 200}));
    // Two to three (enlarging): the middle pixel is half of each, 127.5 rounds up.
    EXPECT_EQ(RowOf(ScaleToFit(GrayOfRows({{0, 255}}), Scale(3, 1))),
              (std::vector<int>{0, 128, 255}));
    // Both directions at once: a 2 x 2 block to one pixel, (10 + 20 + 30 + 41) / 4 = 25.25.
    EXPECT_EQ(RowOf(ScaleToFit(GrayOfRows({{10, 20}, {30, 41}}), Scale(1, 1))),
              (std::vector<int>{25}));
    // One direction down, the other up: columns averaged in pairs, each row twice.
    const GrayPicture mixed = ScaleToFit(GrayOfRows({{0, 100, 200, 250}}), Scale(2, 2));
    EXPECT_EQ(RowOf(mixed, 0), (std::vector<int>{50, 225}));
    EXPECT_EQ(RowOf(mixed, 1), (std::vector<int>{50, 225}));
}

TEST(AreaScale, FinePatternsBecomeTheirAverageGray)
{
    // Single-pixel stripes, 1000 across to 320 (3.125 source pixels to one): picking pixels
    // would give stripes of its own; averaging gives a gray near 127.5 everywhere.
    GrayPicture stripes(1000, 750);
    for (int y = 0; y < stripes.height; ++y)
        for (int x = 0; x < stripes.width; ++x) stripes.Row(y)[x] = x % 2 ? 255 : 0;
    const GrayPicture out = ScaleToFit(stripes, ComputeFit(1000, 750, FitMode::Fit));
    ASSERT_EQ(out.width, 320);
    ASSERT_EQ(out.height, 240);
    for (int x = 0; x < out.width; ++x) {
        // 3.125 pixels hold one or two extra of one colour at most: 255 x 0.5 / 3.125 = 41.
        EXPECT_NEAR(out.Row(0)[x], 127.5, 41) << x;
        EXPECT_EQ(out.Row(239)[x], out.Row(0)[x]) << x;
    }
    // A 2 x 2 checkerboard halves exactly: every block is 127.5, rounded up.
    GrayPicture checker(640, 480);
    for (int y = 0; y < checker.height; ++y)
        for (int x = 0; x < checker.width; ++x) checker.Row(y)[x] = (x + y) % 2 ? 255 : 0;
    const GrayPicture half = ScaleToFit(checker, ComputeFit(640, 480, FitMode::Fit));
    EXPECT_TRUE(
        std::all_of(half.pixels.begin(), half.pixels.end(), [](int v) { return v == 128; }));
}

TEST(AreaScale, FillKeepsTheCentreAndOriginalTheTopLeft)
{
    // 800 x 240 needs no scaling to fill: the window is columns 240 to 559. Each column
    // carries its own number / 4, so the window's first and last columns show where it is.
    GrayPicture wide(800, 240);
    for (int y = 0; y < wide.height; ++y)
        for (int x = 0; x < wide.width; ++x) wide.Row(y)[x] = static_cast<std::uint8_t>(x / 4);
    const GrayPicture filled = ScaleToFit(wide, ComputeFit(800, 240, FitMode::Fill));
    ASSERT_EQ(filled.width, 320);
    EXPECT_EQ(filled.Row(0)[0], 240 / 4);
    EXPECT_EQ(filled.Row(239)[319], 559 / 4);
    const GrayPicture original = ScaleToFit(wide, ComputeFit(800, 240, FitMode::Original));
    EXPECT_EQ(original.Row(0)[0], 0);
    EXPECT_EQ(original.Row(0)[319], 319 / 4);

    // Scaled and cut: 1600 x 240 fills as 1600 x 240 as well; 1600 x 480 halves first
    // (1600 x 480 -> 800 x 240), then keeps the same centre.
    GrayPicture tall(1600, 480);
    for (int y = 0; y < tall.height; ++y)
        for (int x = 0; x < tall.width; ++x) tall.Row(y)[x] = static_cast<std::uint8_t>(x / 8);
    const GrayPicture both = ScaleToFit(tall, ComputeFit(1600, 480, FitMode::Fill));
    // Result column 0 averages source columns 480 and 481: 60.
    EXPECT_EQ(both.Row(0)[0], 60);
    EXPECT_EQ(both.Row(0)[319], (1118 / 8 + 1119 / 8 + 1) / 2);
}

TEST(AreaScale, AGrayRampStaysARamp)
{
    // 1024 columns of x / 4 to 320: each result pixel is the mean of its 3.2 columns.
    GrayPicture ramp(1024, 8);
    for (int y = 0; y < ramp.height; ++y)
        for (int x = 0; x < ramp.width; ++x) ramp.Row(y)[x] = static_cast<std::uint8_t>(x / 4);
    const GrayPicture out = ScaleToFit(ramp, Scale(320, 8));
    for (int x = 0; x < 320; ++x) {
        const double centre = (x + 0.5) * 3.2;
        EXPECT_NEAR(out.Row(0)[x], centre / 4 - 0.375, 0.9) << x;
    }
}

} // namespace
