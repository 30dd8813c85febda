// Lines: which pixels MoveTo/LineTo paint for each pen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/RasterSupport.h"
#include "platform/raster/DeviceContext.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

std::vector<Point> BlackPixels(const Bitmap& b)
{
    std::vector<Point> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (IsBlack(b, x, y)) out.push_back({x, y});
    return out;
}

Bitmap DrawLine(Point from, Point to, const Pen& pen = Pen())
{
    Bitmap b = WhiteMono(40, 40);
    DeviceContext dc(&b);
    dc.SelectPen(pen);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    return b;
}

} // namespace

TEST(RasterLines, ThinLinesPaintOnePixelPerStepAndLeaveTheEndOut)
{
    struct Case
    {
        Point from, to;
        std::vector<Point> pixels; // in row order
    };
    const Case cases[] = {
        {{2, 3}, {7, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {{4, 9}, {4, 5}, {{4, 6}, {4, 7}, {4, 8}, {4, 9}}},
        {{1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{5, 1}, {1, 5}, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        // Halves round toward the larger coordinate, whichever way the line runs.
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {{4, 2}, {0, 0}, {{2, 1}, {1, 1}, {4, 2}, {3, 2}}},
        {{3, 0}, {4, 4}, {{3, 0}, {3, 1}, {4, 2}, {4, 3}}},
        {{6, 6}, {6, 6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " +
                     std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        std::vector<Point> expected = c.pixels;
        std::sort(expected.begin(), expected.end(),
                  [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        EXPECT_EQ(BlackPixels(DrawLine(c.from, c.to)), expected);
    }
}

TEST(RasterLines, WidthTwoIsTwoPixelsAcross)
{
    // A shallow line: two adjacent pixels in every column it crosses.
    const Bitmap shallow = DrawLine({5, 10}, {30, 17}, Pen(PS_SOLID, 2, kBlack));
    for (int x = 0; x < 40; ++x) {
        const int n = CountBlack(shallow, {x, 0, x + 1, 40});
        ASSERT_EQ(n, (x >= 5 && x < 30) ? 2 : 0) << "column " << x;
        if (n) {
            int top = 0;
            while (!IsBlack(shallow, x, top)) ++top;
            EXPECT_TRUE(IsBlack(shallow, x, top + 1));
        }
    }
    // A steep line: two adjacent pixels in every row.
    const Bitmap steep = DrawLine({20, 35}, {12, 2}, Pen(PS_SOLID, 2, kBlack));
    for (int y = 0; y < 40; ++y)
        ASSERT_EQ(CountBlack(steep, {0, y, 40, y + 1}), (y > 2 && y <= 35) ? 2 : 0) << "row " << y;
    // The extra pixel is above a shallow line.
    const Bitmap flat = DrawLine({1, 5}, {4, 5}, Pen(PS_SOLID, 2, kBlack));
    EXPECT_EQ(Picture(flat, {0, 3, 5, 7}), ".....\n.###.\n.###.\n.....\n");
}

TEST(RasterLines, DottedPenPaintsThreeOnThreeOff)
{
    const Bitmap b = DrawLine({0, 5}, {20, 5}, Pen(PS_DOT, 1, kBlack));
    EXPECT_EQ(Picture(b, {0, 5, 21, 6}), "###...###...###...##.\n");
    // A wide dotted pen is solid.
    EXPECT_EQ(CountBlack(DrawLine({0, 5}, {20, 5}, Pen(PS_DOT, 2, kBlack)), {0, 0, 40, 40}), 40);
}

TEST(RasterLines, LineToMovesTheCurrentPositionAndJoinsPaintEachPixelOnce)
{
    Bitmap b = WhiteMono(40, 40);
    DeviceContext dc(&b);
    dc.SetROP2(R2_NOT);
    EXPECT_EQ(dc.MoveTo(3, 3), (Point{0, 0}));
    dc.LineTo(20, 3);
    dc.LineTo(20, 15);
    dc.LineTo(3, 3);
    EXPECT_EQ(dc.GetCurrentPosition(), (Point{3, 3}));
    // Inverting joined lines would leave a joint white if it were painted twice.
    EXPECT_TRUE(IsBlack(b, 20, 3));
    EXPECT_TRUE(IsBlack(b, 20, 15));
    EXPECT_TRUE(IsBlack(b, 3, 3));
    // The same path again inverts everything back.
    dc.LineTo(20, 3);
    dc.LineTo(20, 15);
    dc.LineTo(3, 3);
    EXPECT_EQ(CountBlack(b, {0, 0, 40, 40}), 0);
}

TEST(RasterLines, NullPenAndNoBitmapDrawNothing)
{
    EXPECT_EQ(CountBlack(DrawLine({0, 0}, {30, 30}, StockPen(NULL_PEN)), {0, 0, 40, 40}), 0);
    DeviceContext empty;
    empty.MoveTo(1, 1);
    EXPECT_FALSE(empty.LineTo(5, 5));
    EXPECT_FALSE(empty.Rectangle(0, 0, 5, 5));
    EXPECT_EQ(empty.GetPixel(0, 0), CLR_INVALID);
}
