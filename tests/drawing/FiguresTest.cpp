// The figures, drawn as the canvas repaint draws them: onto a white window clipped to the
// 320 x 240 canvas.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "drawing/Circle.h"
#include "drawing/FilledEllipse.h"
#include "drawing/FilledRectangle.h"
#include "drawing/Line.h"
#include "drawing/Pixel.h"
#include "drawing/Rectangle.h"
#include "platform/raster/DeviceContext.h"

namespace {

// The colour every figure in these tests is drawn with, and the only colour that Black() counts.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A surface a little larger than the canvas, so that drawing past the canvas would show.
class FigureTest : public ::testing::Test
{
protected:
    // The surface is 330 x 250 but clipped to 320 x 240, so a black pixel in the ten-pixel margin
    // shows that a figure drew past the canvas.
    FigureTest() : surface(330, 250, 32), dc(&surface)
    {
        dc.PatBlt(0, 0, 330, 250, WHITENESS);
        dc.SetClipRect({0, 0, 320, 240});
    }
    bool Black(int x, int y) const { return surface.GetPixelColor(x, y) == kBlack; }
    // Counts over a half-open box, right and bottom excluded; {319, 200, 320, 240} is 40 pixels of
    // the last canvas column.
    int CountBlack(const Rect& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += Black(x, y);
        return n;
    }

    Bitmap surface;
    DeviceContext dc;
};

using Make = std::function<std::unique_ptr<CFigure>(int, int, int, int)>;
// One named factory per figure type, so a test can loop over every type; each factory takes two
// corner points, and the pixel factory uses only the first.
struct FigureKind
{
    const char* name;
    Make make;
};
const FigureKind kKinds[] = {
    {"rectangle", [](int a, int b, int c,
                     int d) { return std::make_unique<CRectangle>(a, b, c, d, kBlack, 2); }},
    {"circle",
     [](int a, int b, int c, int d) { return std::make_unique<CCircle>(a, b, c, d, kBlack, 2); }},
    {"filled rectangle",
     [](int a, int b, int c, int d) {
         return std::make_unique<CFilledRectangle>(a, b, c, d, kBlack);
     }},
    {"filled ellipse", [](int a, int b, int c,
                          int d) { return std::make_unique<CFilledEllipse>(a, b, c, d, kBlack); }},
    {"line",
     [](int a, int b, int c, int d) { return std::make_unique<CLine>(a, b, c, d, kBlack, 2); }},
    {"pixel", [](int a, int b, int, int) { return std::make_unique<CPixel>(a, b, kBlack); }},
};

} // namespace

// The box 10..19 gives a 10 x 10 square whose inner 6 x 6 (12..17) stays white, so the frame is
// 100 - 36 = 64 pixels; the pixel at (15, 15) shows that the interior is not painted.
TEST_F(FigureTest, OutlinedRectangleIsATwoPixelFrameInsideItsBox)
{
    // Whatever the canvas held inside stays.
    dc.SetPixel(15, 15, kBlack);
    CRectangle(10, 10, 20, 20, kBlack, 2).Draw(dc);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool frame =
                x >= 10 && x < 20 && y >= 10 && y < 20 && !(x >= 12 && x < 18 && y >= 12 && y < 18);
            ASSERT_EQ(Black(x, y), frame || (x == 15 && y == 15)) << x << "," << y;
        }
}

TEST_F(FigureTest, DraggedEitherWayTheSamePixels)
{
    for (const FigureKind& k : kKinds) {
        if (std::string(k.name) == "pixel" || std::string(k.name) == "line") continue;
        SCOPED_TRACE(k.name);
        Bitmap other(330, 250, 32);
        DeviceContext odc(&other);
        odc.PatBlt(0, 0, 330, 250, WHITENESS);
        odc.SetClipRect({0, 0, 320, 240});
        // `dc` is shared across iterations and must be whitened each time, while `other` is new
        // for each kind.
        dc.PatBlt(0, 0, 330, 250, WHITENESS);
        k.make(50, 60, 10, 20)->Draw(dc);
        k.make(10, 20, 50, 60)->Draw(odc);
        // Byte-for-byte equality of the two surfaces: the same kind dragged from opposite corners
        // must give the same pixels.
        EXPECT_EQ(0, std::memcmp(surface.Bits(), other.Bits(), surface.SizeInBytes()));
        EXPECT_GT(CountBlack({10, 20, 50, 60}), 0);
        // Every black pixel on the whole surface lies inside the box the two corners span.
        EXPECT_EQ(CountBlack({0, 0, 330, 250}), CountBlack({10, 20, 50, 60}));
    }
}

TEST(Figures, ConstructorsOrderTheCornersOfFilledShapesAndEllipses)
{
    const CRectangle rect(50, 60, 10, 20, kBlack, 2);
    // Rectangle and line keep their corners in the order given; circle, filled rectangle and
    // filled ellipse sort them. For example, filled (50, 20, 10, 60) becomes {10, 20, 50, 60}.
    EXPECT_EQ((Rect{rect.m_x1, rect.m_y1, rect.m_x2, rect.m_y2}), (Rect{50, 60, 10, 20}));
    const CLine line(50, 60, 10, 20, kBlack, 2);
    EXPECT_EQ((Rect{line.m_x1, line.m_y1, line.m_x2, line.m_y2}), (Rect{50, 60, 10, 20}));
    const CCircle circle(50, 60, 10, 20, kBlack, 2);
    EXPECT_EQ((Rect{circle.m_x1, circle.m_y1, circle.m_x2, circle.m_y2}), (Rect{10, 20, 50, 60}));
    const CFilledRectangle filled(50, 20, 10, 60, kBlack);
    EXPECT_EQ((Rect{filled.m_x1, filled.m_y1, filled.m_x2, filled.m_y2}), (Rect{10, 20, 50, 60}));
    const CFilledEllipse ellipse(10, 60, 50, 20, kBlack);
    EXPECT_EQ((Rect{ellipse.m_x1, ellipse.m_y1, ellipse.m_x2, ellipse.m_y2}),
              (Rect{10, 20, 50, 60}));
    EXPECT_EQ(rect.m_nPenWidth, 2);
    const CPixel pixel(7, 9, kWhite);
    EXPECT_EQ(pixel.m_x1, 7);
    EXPECT_EQ(pixel.m_y1, 9);
    EXPECT_EQ(pixel.m_color, kWhite);
}

TEST_F(FigureTest, CornerLineIsTwoPixelsWideAndStaysOnTheCanvas)
{
    CLine(0, 0, 320, 240, kBlack, 2).Draw(dc);
    EXPECT_TRUE(Black(319, 239));
    EXPECT_TRUE(Black(0, 0));
    // Exactly two black pixels in every column from 1 to 319 is what a two-pixel-wide pen gives on
    // this diagonal.
    for (int x = 1; x < 320; ++x) ASSERT_EQ(CountBlack({x, 0, x + 1, 240}), 2) << "column " << x;
    EXPECT_EQ(CountBlack({320, 0, 330, 250}), 0);
    EXPECT_EQ(CountBlack({0, 240, 330, 250}), 0);
}

TEST_F(FigureTest, EdgeAtThreeTwentyReachesTheLastColumnAndNoFurther)
{
    // With no clip, only each figure's own right and bottom bounds keep x = 320 and y = 240 white.
    dc.ClearClip(); // the right and bottom edges are excluded by the shapes themselves
    for (const FigureKind& k : kKinds) {
        if (std::string(k.name) == "pixel") continue;
        SCOPED_TRACE(k.name);
        dc.PatBlt(0, 0, 330, 250, WHITENESS);
        k.make(280, 200, 320, 240)->Draw(dc);
        // A figure boxed out to 320 x 240 must still reach column 319 or row 239.
        EXPECT_GT(CountBlack({319, 200, 320, 240}) + CountBlack({280, 239, 320, 240}), 0);
        EXPECT_EQ(CountBlack({320, 0, 330, 250}), 0);
        EXPECT_EQ(CountBlack({0, 240, 330, 250}), 0);
    }
}

TEST_F(FigureTest, NoFigureTurnsABlackPixelWhite)
{
    // A fixed seed makes the black pattern the same on each run, with about one pixel in three
    // black.
    std::mt19937 rng(5);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (rng() % 3 == 0) dc.SetPixel(x, y, kBlack);
    const Bitmap before = surface;
    for (const FigureKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        k.make(30, 40, 200, 170)->Draw(dc);
        // The second box is given with its corners reversed, so both drag directions are checked
        // against the same black pixels.
        k.make(250, 10, 100, 230)->Draw(dc);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (before.GetPixelColor(x, y) == kBlack) {
                    ASSERT_TRUE(Black(x, y)) << x << "," << y;
                }
    }
}

TEST_F(FigureTest, PixelSetsExactlyOnePixel)
{
    CPixel(5, 7, kBlack).Draw(dc);
    EXPECT_EQ(CountBlack({0, 0, 330, 250}), 1);
    EXPECT_TRUE(Black(5, 7));

    // On the one-bit canvas a white pixel turns white, whatever the top byte holds.
    Bitmap canvas(320, 240, 1);
    DeviceContext cdc(&canvas);
    // The top byte is set on purpose. The white count of 1 below also shows that the new one-bit
    // canvas holds no white of its own.
    CPixel(319, 0, 0xFF000000u | kWhite).Draw(cdc);
    int white = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) white += canvas.GetPixelColor(x, y) == kWhite;
    EXPECT_EQ(white, 1);
    EXPECT_EQ(canvas.GetPixelColor(319, 0), kWhite);
}

TEST_F(FigureTest, DrawLeavesTheDeviceContextAsFound)
{
    const Pen pen(PS_DOT, 1, RGB(1, 2, 3));
    const Brush brush = Brush::Solid(RGB(4, 5, 6));
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    // Pen, brush, ROP2, current position and clip are set to known values first, so that any
    // change a figure's Draw leaves behind shows in the checks below.
    dc.SetROP2(R2_COPYPEN);
    dc.MoveTo(3, 4);
    for (const FigureKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        k.make(10, 10, 40, 30)->Draw(dc);
        EXPECT_EQ(dc.GetPen(), pen);
        EXPECT_EQ(dc.GetBrush(), brush);
        EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
        EXPECT_EQ(dc.GetCurrentPosition(), (Point{3, 4}));
        EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 320, 240}));
    }
}

TEST_F(FigureTest, EllipsesKeepTheirPenInsideAndFilledShapesFill)
{
    CCircle(10, 10, 50, 40, kBlack, 2).Draw(dc);
    // Row 25 is near the vertical middle of the 10..40 box, where the ellipse's left edge is at x
    // = 10; x = 11 black and x = 12 white show a two-pixel pen drawn inside the box.
    EXPECT_TRUE(Black(10, 25));  // left side
    EXPECT_TRUE(Black(11, 25));  // two pixels thick
    EXPECT_FALSE(Black(12, 25)); // hollow inside
    EXPECT_FALSE(Black(30, 25));
    CFilledEllipse(60, 10, 100, 40, kBlack).Draw(dc);
    // 40 black pixels is the full box width (100 - 60), so the fill spans the ellipse's widest
    // row.
    EXPECT_EQ(CountBlack({60, 25, 100, 26}), 40); // the middle row spans the box
    EXPECT_FALSE(Black(60, 10));                  // corners stay
    CFilledRectangle(110, 10, 150, 40, kBlack).Draw(dc);
    // Every pixel of the 40 x 30 box is black, 1200 in all.
    EXPECT_EQ(CountBlack({110, 10, 150, 40}), 40 * 30);
}
