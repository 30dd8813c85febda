// The zoom segment's geometry: the size code, the corner clamp and the relay arithmetic
// between the magnified view and the canvas.
#include <gtest/gtest.h>

#include <climits>

#include "segments/ZoomRelay.h"
#include "segments/ZoomSegment.h"

TEST(ZoomSegment, SizeCodeGivesWidthFromHighNibbleAndHeightFromLowNibble)
{
    struct Case
    {
        std::uint8_t code;
        int x, y;
        Rect rect;
    };
    const Case cases[] = {
        {0x33, 40, 8, {40, 8, 72, 40}}, // the size in use
        {0x00, 40, 8, {40, 8, 40, 8}},  // 2^-1 truncates to 0
        {0x10, 5, 6, {5, 6, 13, 6}},    // 2^0: 8 wide, 0 high
        {0x21, 0, 0, {0, 0, 16, 8}},    // the nibbles are not swapped
        {0x44, 288, 208, {288, 208, 352, 272}},
        {0x33, -40, -8, {-40, -8, -8, 24}},
        {0x33, INT_MAX - 4, 0, {INT_MAX - 4, 0, INT_MAX, 32}}, // stops at the end of int
    };
    for (const Case& c : cases) {
        ZoomSegment segment;
        segment.SetSegment(c.code, c.x, c.y);
        EXPECT_EQ(segment.m_rect, c.rect) << std::hex << int(c.code) << std::dec << " at " << c.x;
        EXPECT_EQ(segment.m_nX, c.x);
        EXPECT_EQ(segment.m_nY, c.y);
        EXPECT_EQ(segment.m_nCode, c.code);
    }
}

TEST(ZoomSegment, StartsAsCodeZeroAtOrigin)
{
    const ZoomSegment segment;
    EXPECT_EQ(segment.m_rect, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(segment.m_nCode, 0);
}

TEST(ZoomSegment, CornerIsClampedToWhereTheSquareFits)
{
    EXPECT_EQ(ClampZoomOrigin(300, 250), (Point{288, 208}));
    EXPECT_EQ(ClampZoomOrigin(-1, -100), (Point{0, 0}));
    EXPECT_EQ(ClampZoomOrigin(288, 208), (Point{288, 208}));
    EXPECT_EQ(ClampZoomOrigin(40, 8), (Point{40, 8}));
    EXPECT_EQ(ClampZoomOrigin(LLONG_MAX, LLONG_MIN), (Point{288, 0}));
}

TEST(ZoomRelay, PointsInsideTheViewPackAsFourBytes)
{
    EXPECT_EQ(PackZoomPoints({0x12, 0x34}, {0x56, 0x78}), 0x12345678u);
    EXPECT_EQ(PackZoomPoints({255, 255}, {255, 255}), 0xFFFFFFFFu);
    EXPECT_EQ(PackZoomPoints({0, 0}, {0, 0}), 0u);
    EXPECT_EQ(PackZoomRelease({200, 120}), (200u << 8) | 120u);
}

TEST(ZoomRelay, PressAndMoveLandOnTheSegmentAtOneEighth)
{
    const Point segment{64, 32};
    // A press at view (100, 40) starts the drag at canvas (76, 37).
    const std::uint32_t press = PackZoomPoints({0, 0}, {100, 40});
    EXPECT_EQ(UnpackZoomPress(press, segment), (Point{76, 37}));
    // Moving on to view (200, 120): the band moves from (76, 37) to (89, 47).
    const ZoomMove move = UnpackZoomMove(PackZoomPoints({100, 40}, {200, 120}), segment);
    EXPECT_EQ(move.previous, (Point{76, 37}));
    EXPECT_EQ(move.current, (Point{89, 47}));
    // The last view pixel is the segment's last canvas pixel.
    EXPECT_EQ(UnpackZoomPress(PackZoomPoints({0, 0}, {255, 255}), segment), (Point{95, 63}));
}

TEST(ZoomRelay, ReleaseKeepsAnXBeyondTheViewButNotAYBeyondIt)
{
    const Point segment{64, 32};
    EXPECT_EQ(UnpackZoomRelease(PackZoomRelease({200, 120}), segment), (Point{89, 47}));
    // x is not masked: 300 / 8 = 37 columns right of the corner.
    EXPECT_EQ(UnpackZoomRelease(PackZoomRelease({300, 16}), segment), (Point{101, 34}));
    // The relay of a segment at the far end of int stops there instead of wrapping.
    EXPECT_EQ(UnpackZoomRelease(PackZoomRelease({255, 255}), {INT_MAX, INT_MAX}),
              (Point{INT_MAX, INT_MAX}));
}
