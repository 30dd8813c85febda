// Rectangles and ellipses: which pixels the outline and the inside cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RasterSupport.h"
#include "platform/raster/DeviceContext.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct PenCase
{
    const char* name;
    Pen pen;
};
// Inside-frame widths up to 7 exceed half of the thinner boxes, and the dotted pen leaves gaps in
// its outline.
const PenCase kPens[] = {
    {"solid1", Pen(PS_SOLID, 1, kBlack)},        {"inside1", Pen(PS_INSIDEFRAME, 1, kBlack)},
    {"inside2", Pen(PS_INSIDEFRAME, 2, kBlack)}, {"inside3", Pen(PS_INSIDEFRAME, 3, kBlack)},
    {"inside7", Pen(PS_INSIDEFRAME, 7, kBlack)}, {"dot", Pen(PS_DOT, 1, kBlack)},
};
// Boxes one pixel wide, one tall, a single pixel, two wide and nearly the whole canvas exercise
// the edge cases of both shapes.
const Rect kBoxes[] = {
    {5, 6, 25, 19}, {3, 3, 4, 30}, {10, 10, 11, 11}, {2, 2, 30, 3}, {1, 1, 33, 33}, {7, 4, 9, 30},
};

// Takes canvas by value and returns it, so each call draws on its own copy of the starting
// picture. That picture is a white 40 by 40 one-bit bitmap unless one is given.
Bitmap Draw(const Pen& pen, const Brush& brush, bool ellipse, int x1, int y1, int x2, int y2,
            Bitmap canvas = WhiteMono(40, 40), int rop = R2_COPYPEN)
{
    DeviceContext dc(&canvas);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SetROP2(rop);
    if (ellipse)
        dc.Ellipse(x1, y1, x2, y2);
    else
        dc.Rectangle(x1, y1, x2, y2);
    return canvas;
}

Bitmap Draw(const Pen& pen, const Brush& brush, bool ellipse, const Rect& r)
{
    return Draw(pen, brush, ellipse, r.left, r.top, r.right, r.bottom);
}

std::string Describe(const PenCase& p, bool ellipse, const Rect& r)
{
    return std::string(p.name) + (ellipse ? " ellipse " : " rectangle ") + std::to_string(r.left) +
           "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

// Each shape is redrawn with the corners swapped in x, in y and in both. Every picture must match
// the one drawn from left-top to right-bottom.
TEST(RasterShapes, CornersInAnyOrderGiveTheSamePixels)
{
    for (const PenCase& p : kPens)
        for (bool ellipse : {false, true})
            for (const Rect& r : kBoxes)
                for (const Brush& brush : {Brush::Hollow(), Brush::Solid(kBlack)}) {
                    const std::string expected = Picture(Draw(p.pen, brush, ellipse, r));
                    SCOPED_TRACE(Describe(p, ellipse, r));
                    EXPECT_EQ(
                        Picture(Draw(p.pen, brush, ellipse, r.right, r.bottom, r.left, r.top)),
                        expected);
                    EXPECT_EQ(
                        Picture(Draw(p.pen, brush, ellipse, r.left, r.bottom, r.right, r.top)),
                        expected);
                    EXPECT_EQ(
                        Picture(Draw(p.pen, brush, ellipse, r.right, r.top, r.left, r.bottom)),
                        expected);
                }
}

TEST(RasterShapes, CoverTheBoxWithoutItsRightAndBottomEdges)
{
    for (const PenCase& p : kPens)
        for (bool ellipse : {false, true})
            for (const Rect& r : kBoxes) {
                SCOPED_TRACE(Describe(p, ellipse, r));
                const Bitmap b = Draw(p.pen, Brush::Solid(kBlack), ellipse, r);
                // Every black pixel must lie in the box, whose right and bottom edges are
                // excluded.
                EXPECT_EQ(CountBlack(b, {0, 0, 40, 40}), CountBlack(b, r)) << Picture(b);
                if (p.pen.style == PS_DOT) continue; // the dots need not reach every side
                // Each of the four outer rows and columns of the box must also hold at least one
                // black pixel, so the shape reaches every side.
                EXPECT_GT(CountBlack(b, {r.left, r.top, r.right, r.top + 1}), 0);
                EXPECT_GT(CountBlack(b, {r.left, r.bottom - 1, r.right, r.bottom}), 0);
                EXPECT_GT(CountBlack(b, {r.left, r.top, r.left + 1, r.bottom}), 0);
                EXPECT_GT(CountBlack(b, {r.right - 1, r.top, r.right, r.bottom}), 0);
            }
}

TEST(RasterShapes, InsideFrameRectangleIsABandOfThePenWidth)
{
    const Rect box{4, 5, 30, 27};
    for (int w = 1; w <= 6; ++w) {
        SCOPED_TRACE(w);
        const Bitmap b = Draw(Pen(PS_INSIDEFRAME, w, kBlack), Brush::Hollow(), false, box);
        // The band is w pixels thick inside the box. For w = 3, the box spanning x 4 to 29 keeps
        // columns 4 to 6 and 27 to 29 black.
        const Rect inner{box.left + w, box.top + w, box.right - w, box.bottom - w};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(IsBlack(b, x, y), box.Contains(x, y) && !inner.Contains(x, y))
                    << x << "," << y << "\n"
                    << Picture(b);
    }
}

TEST(RasterShapes, WideSolidRectangleIsCentredOnTheEdgePixels)
{
    // Width 3 reaches one pixel out and one in; width 2 puts its extra pixel up and left,
    // as lines do.
    const Bitmap three = Draw(Pen(PS_SOLID, 3, kBlack), Brush::Hollow(), false, 2, 2, 8, 7);
    // The edge pixels are columns 2 and 7 and rows 2 and 6. Width 3 adds one pixel on each side,
    // giving columns 1 to 3 and 6 to 8, and rows 1 to 3 and 5 to 7.
    EXPECT_EQ(Picture(three, {0, 0, 10, 9}), "..........\n"
                                             ".########.\n"
                                             ".########.\n"
                                             ".########.\n"
                                             ".###..###.\n"
                                             ".########.\n"
                                             ".########.\n"
                                             ".########.\n"
                                             "..........\n");
    const Bitmap two = Draw(Pen(PS_SOLID, 2, kBlack), Brush::Hollow(), false, 2, 2, 8, 7);
    // Width 2 adds one pixel toward the top and left only: columns 1 to 2 and 6 to 7, rows 1 to 2
    // and 5 to 6.
    EXPECT_EQ(Picture(two, {0, 0, 10, 9}), "..........\n"
                                           ".#######..\n"
                                           ".#######..\n"
                                           ".##...##..\n"
                                           ".##...##..\n"
                                           ".#######..\n"
                                           ".#######..\n"
                                           "..........\n"
                                           "..........\n");
}

TEST(RasterShapes, SmallEllipsesAreRound)
{
    // With the default pen a 5 by 5 box gives a ring without corners; column 5 and row 5, outside
    // the box, stay white.
    EXPECT_EQ(Picture(Draw(Pen(), Brush::Hollow(), true, 0, 0, 5, 5), {0, 0, 6, 6}), ".###..\n"
                                                                                     "#...#.\n"
                                                                                     "#...#.\n"
                                                                                     "#...#.\n"
                                                                                     ".###..\n"
                                                                                     "......\n");
    EXPECT_EQ(Picture(Draw(Pen(), Brush::Hollow(), true, 0, 0, 4, 4), {0, 0, 4, 4}), ".##.\n"
                                                                                     "#..#\n"
                                                                                     "#..#\n"
                                                                                     ".##.\n");
    // Degenerate boxes: a single pixel, a line, nothing.
    EXPECT_EQ(Picture(Draw(Pen(), Brush::Hollow(), true, 2, 1, 3, 2), {0, 0, 4, 3}),
              "....\n..#.\n....\n");
    // A box one pixel tall gives a line across its four columns.
    EXPECT_EQ(Picture(Draw(Pen(), Brush::Hollow(), true, 0, 1, 4, 2), {0, 0, 5, 3}),
              ".....\n####.\n.....\n");
    // A box of zero width or zero height paints nothing, even with a solid brush.
    EXPECT_EQ(CountBlack(Draw(Pen(), Brush::Solid(kBlack), true, 5, 5, 5, 20), {0, 0, 40, 40}), 0);
    EXPECT_EQ(CountBlack(Draw(Pen(), Brush::Solid(kBlack), false, 5, 5, 20, 5), {0, 0, 40, 40}), 0);
}

TEST(RasterShapes, EllipseOutlineIsSymmetricAndConnected)
{
    for (int w = 1; w <= 24; ++w)
        for (int h = 1; h <= 24; ++h) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            const Bitmap b = Draw(Pen(), Brush::Hollow(), true, 3, 4, 3 + w, 4 + h);
            std::vector<Point> outline;
            for (int y = 4; y < 4 + h; ++y)
                for (int x = 3; x < 3 + w; ++x) {
                    // Mirror check: in a box of width 5 starting at x = 3, column 3 pairs with
                    // column 7 and column 4 with column 6.
                    ASSERT_EQ(IsBlack(b, x, y), IsBlack(b, 3 + w - 1 - (x - 3), y)) << Picture(b);
                    ASSERT_EQ(IsBlack(b, x, y), IsBlack(b, x, 4 + h - 1 - (y - 4))) << Picture(b);
                    if (IsBlack(b, x, y)) outline.push_back({x, y});
                }
            // One 8-connected piece: flood from the first pixel reaches them all.
            Bitmap seen = WhiteMono(40, 40);
            // Depth-first flood over the eight neighbours with an explicit stack. The seen bitmap
            // marks pixels already queued so each is counted once, and reached must equal the
            // outline size.
            std::vector<Point> todo{outline.front()};
            seen.SetPixelColor(outline.front().x, outline.front().y, kBlack);
            int reached = 0;
            while (!todo.empty()) {
                const Point p = todo.back();
                todo.pop_back();
                ++reached;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (IsBlack(b, p.x + dx, p.y + dy) && !IsBlack(seen, p.x + dx, p.y + dy)) {
                            seen.SetPixelColor(p.x + dx, p.y + dy, kBlack);
                            todo.push_back({p.x + dx, p.y + dy});
                        }
            }
            ASSERT_EQ(reached, static_cast<int>(outline.size())) << Picture(b);
        }
}

TEST(RasterShapes, HollowBrushLeavesTheInsideAndSolidBrushFillsIt)
{
    // A checkerboard, black where x + y is odd, shows which pixels a drawing touched.
    Bitmap checker = WhiteMono(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x + y) % 2) checker.SetPixelColor(x, y, kBlack);

    for (const PenCase& p : kPens)
        for (bool ellipse : {false, true}) {
            const Rect r{3, 5, 31, 26};
            SCOPED_TRACE(Describe(p, ellipse, r));
            const Bitmap outline = Draw(p.pen, Brush::Hollow(), ellipse, r);
            const Bitmap shape = Draw(p.pen, Brush::Solid(kBlack), ellipse, r);
            const Bitmap hollow =
                Draw(p.pen, Brush::Hollow(), ellipse, r.left, r.top, r.right, r.bottom, checker);
            const Bitmap filled = Draw(p.pen, Brush::Solid(kWhite), ellipse, r.left, r.top, r.right,
                                       r.bottom, checker);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool pen = IsBlack(outline, x, y);
                    const bool inShape = IsBlack(shape, x, y);
                    const bool before = IsBlack(checker, x, y);
                    // A hollow brush adds the outline and leaves every other pixel as the
                    // checkerboard had it.
                    ASSERT_EQ(IsBlack(hollow, x, y), pen || before) << x << "," << y;
                    // A dotted outline's gaps are neither outline nor inside: left alone.
                    const bool expectFilled = pen || (!inShape && before);
                    // The white brush clears every pixel of the solid shape that is not on the
                    // outline, while pixels outside the shape keep the checkerboard.
                    ASSERT_EQ(IsBlack(filled, x, y), expectFilled) << x << "," << y;
                }
        }
}

TEST(RasterShapes, OutlineAndInsideNeverOverlap)
{
    // Inverting with both pen and brush must change every pixel of the shape exactly once.
    for (const PenCase& p : kPens) {
        // A dotted outline's gaps belong to neither pen nor brush, so its inverted picture could
        // not match the copied one.
        if (p.pen.style == PS_DOT) continue;
        for (bool ellipse : {false, true})
            for (const Rect& r : kBoxes) {
                SCOPED_TRACE(Describe(p, ellipse, r));
                const Bitmap copied = Draw(p.pen, Brush::Solid(kBlack), ellipse, r);
                // Pen and brush are white, so only the R2_NOT inversion can make a pixel black; a
                // pixel painted twice would end up white again.
                const Bitmap inverted =
                    Draw(Pen(p.pen.style, p.pen.width, kWhite), Brush::Solid(kWhite), ellipse,
                         r.left, r.top, r.right, r.bottom, WhiteMono(40, 40), R2_NOT);
                EXPECT_EQ(Picture(inverted), Picture(copied));
            }
    }
}

TEST(RasterShapes, DottedOutlineWithNotInvertsOnlyItsDots)
{
    Bitmap canvas = WhiteMono(40, 40);
    DeviceContext dc(&canvas);
    dc.SelectPen(Pen(PS_DOT, 1, kBlack));
    dc.SelectBrush(Brush::Hollow());
    dc.SetROP2(R2_NOT);
    dc.Rectangle(2, 3, 12, 13); // a 10 x 10 outline: 36 pixels, 3 on and 3 off
    EXPECT_EQ(CountBlack(canvas, {0, 0, 40, 40}), 18);
    EXPECT_EQ(Picture(canvas, {2, 3, 12, 4}), "###...###.\n");
    // Every inverted dot must lie on the solid one-pixel outline of the same box.
    const Bitmap solid = Draw(Pen(), Brush::Hollow(), false, 2, 3, 12, 13);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (IsBlack(canvas, x, y)) {
                EXPECT_TRUE(IsBlack(solid, x, y)) << x << "," << y;
            }

    dc.Ellipse(15, 15, 35, 30);
    // Counts from (13, 13) to leave out the rectangle, which ends at x 11 and y 12.
    const int afterEllipse = CountBlack(canvas, {13, 13, 40, 40});
    const int outline =
        CountBlack(Draw(Pen(), Brush::Hollow(), true, 15, 15, 35, 30), {0, 0, 40, 40});
    // About half the ellipse's outline is inverted, within three pixels either way of half its
    // solid count.
    EXPECT_GE(afterEllipse, outline / 2 - 3);
    EXPECT_LE(afterEllipse, outline / 2 + 3);

    // Drawn again, the same dots are inverted back.
    dc.Rectangle(12, 13, 2, 3);
    // The rectangle was redrawn with swapped corners and still hit the same dots, so this second
    // pass undoes the first and the canvas is white again.
    dc.Ellipse(15, 15, 35, 30);
    EXPECT_EQ(CountBlack(canvas, {0, 0, 40, 40}), 0);
}

TEST(RasterShapes, OpaqueBackgroundPaintsTheGapsOfADottedPen)
{
    // Over black, a dotted black outline shows only where its gaps are painted white.
    Bitmap canvas = WhiteMono(40, 40);
    DeviceContext dc(&canvas);
    // The whole canvas is black, so a black pen stays invisible unless its gaps are painted.
    dc.PatBlt(0, 0, 40, 40, BLACKNESS);
    dc.SelectPen(Pen(PS_DOT, 1, kBlack));
    dc.SelectBrush(Brush::Hollow());
    dc.Rectangle(2, 3, 12, 13);
    EXPECT_EQ(CountBlack(canvas, {0, 0, 40, 40}), 1600) << "transparent gaps are left alone";
    // SetBkMode returns the previous mode, so the default here is TRANSPARENT.
    EXPECT_EQ(dc.SetBkMode(OPAQUE), TRANSPARENT);
    // Opaque mode paints the 18 gap pixels of the dotted outline in the background colour, which
    // the result shows to be white.
    dc.Rectangle(2, 3, 12, 13);
    EXPECT_EQ(Picture(canvas, {2, 3, 12, 4}), "###...###.\n");
    EXPECT_EQ(CountBlack(canvas, {0, 0, 40, 40}), 1600 - 18);
    // Lines too, and the gaps go through the raster operation: R2_NOT inverts them as well.
    dc.MoveTo(0, 30);
    dc.LineTo(12, 30);
    // The line covers x 0 to 11 and leaves its end pixel at x = 12 black.
    EXPECT_EQ(Picture(canvas, {0, 30, 13, 31}), "###...###...#\n");
    dc.SetROP2(R2_NOT);
    dc.MoveTo(0, 30);
    dc.LineTo(12, 30);
    // Under R2_NOT both the dots and the gaps are inverted, so the pattern flips while x = 12
    // stays black.
    EXPECT_EQ(Picture(canvas, {0, 30, 13, 31}), "...###...####\n");
    // An unknown mode is ignored.
    EXPECT_EQ(dc.SetBkMode(7), OPAQUE);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST(RasterShapes, WorkOnWindowSurfacesToo)
{
    Bitmap surface(20, 20, 32);
    DeviceContext dc(&surface);
    // The surface is whitened first, so unpainted pixels read as white.
    dc.PatBlt(0, 0, 20, 20, WHITENESS);
    dc.SelectPen(Pen(PS_INSIDEFRAME, 2, RGB(255, 0, 0)));
    dc.SelectBrush(Brush::Solid(RGB(0, 0, 255)));
    dc.Rectangle(2, 2, 10, 10);
    // The width 2 inside-frame pen colours the band of columns and rows 2 to 3, so (2, 2) and (3,
    // 5) are red. Inside, (4, 4) gets the blue brush, and (10, 10), past the excluded corner,
    // stays white.
    EXPECT_EQ(surface.GetPixelColor(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(surface.GetPixelColor(3, 5), RGB(255, 0, 0));
    EXPECT_EQ(surface.GetPixelColor(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(surface.GetPixelColor(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixels32(2)[2], 0xFFFF0000u); // stored as 0xFFRRGGBB
}
