// The tools' geometry: where a press counts, clamping to the canvas, the figure each tool
// leaves and the rubber band it drags.
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

#include "drawing/Circle.h"
#include "drawing/FilledEllipse.h"
#include "drawing/FilledRectangle.h"
#include "drawing/Line.h"
#include "drawing/Pixel.h"
#include "drawing/Rectangle.h"
#include "drawing/ToolShapes.h"
#include "res/ResourceIds.h"

// The press area reaches two pixels past the canvas on the right and bottom, inclusive at (322,
// 242). ClampToCanvas pulls each coordinate into 0..320 and 0..240 on its own, so (-7, 500)
// becomes (0, 240).
TEST(ToolShapes, PressAreaAndClamping)
{
    EXPECT_TRUE(kToolPressArea.Contains(322, 242));
    EXPECT_TRUE(kToolPressArea.Contains(0, 0));
    EXPECT_FALSE(kToolPressArea.Contains(323, 100));
    EXPECT_FALSE(kToolPressArea.Contains(100, 243));
    EXPECT_FALSE(kToolPressArea.Contains(-1, 5));
    EXPECT_EQ(ClampToCanvas({322, 242}), (Point{320, 240}));
    EXPECT_EQ(ClampToCanvas({-7, 500}), (Point{0, 240}));
    EXPECT_EQ(ClampToCanvas({12, 34}), (Point{12, 34}));
}

// The open rectangle and the line keep the press point as the first corner. The filled shapes and
// the open ellipse put the smaller coordinates first, so a drag from (50, 60) to (10, 20) gives
// (10, 20, 50, 60).
TEST(ToolShapes, OutlinedRectangleAndLineKeepTheirCornersOthersOrderThem)
{
    struct Case
    {
        int tool;
        const std::type_info& type;
        Rect corners; // m_x1, m_y1, m_x2, m_y2 after a drag from (50, 60) to (10, 20)
    };
    const Case cases[] = {
        {IDC_BUTTON_DRAW_OPEN_RECT, typeid(CRectangle), {50, 60, 10, 20}},
        {IDC_BUTTON_DRAW_FILLED_RECT, typeid(CFilledRectangle), {10, 20, 50, 60}},
        {IDC_BUTTON_DRAW_FILLED_ELLIPSE, typeid(CFilledEllipse), {10, 20, 50, 60}},
        {IDC_BUTTON_DRAW_OPEN_ELLIPSE, typeid(CCircle), {10, 20, 50, 60}},
        {IDC_BUTTON_DRAW_LINE, typeid(CLine), {50, 60, 10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::unique_ptr<CFigure> figure = FigureOfTool(c.tool, {50, 60}, {10, 20});
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(typeid(*figure), c.type);
        EXPECT_EQ((Rect{figure->m_x1, figure->m_y1, figure->m_x2, figure->m_y2}), c.corners);
        EXPECT_EQ(figure->m_color, RGB(0, 0, 0));
    }
    // The outlined tools, the line included, draw with a pen two pixels wide, and each of them
    // builds a figure even from an empty drag.
    EXPECT_EQ(
        static_cast<CRectangle&>(*FigureOfTool(IDC_BUTTON_DRAW_OPEN_RECT, {}, {})).m_nPenWidth, 2);
    EXPECT_EQ(
        static_cast<CCircle&>(*FigureOfTool(IDC_BUTTON_DRAW_OPEN_ELLIPSE, {}, {})).m_nPenWidth, 2);
    EXPECT_EQ(static_cast<CLine&>(*FigureOfTool(IDC_BUTTON_DRAW_LINE, {}, {})).m_nPenWidth, 2);
    // The pixel toggler, the eraser and unknown ids get a null pointer here.
    for (int none : {0, -1, IDC_BUTTON_DRAW_PIXEL_TOGGLER, IDC_BUTTON_DRAW_ERASE})
        EXPECT_EQ(FigureOfTool(none, {1, 1}, {9, 9}), nullptr) << none;
}

TEST(ToolShapes, RubberBandInvertsAndIsRemovedByDrawingItAgain)
{
    // This sets up a white 40 by 30 surface with one black pixel at (12, 10), which lies inside
    // the box from (5, 3) to (30, 25) that each band covers.
    Bitmap surface(40, 30, 32);
    DeviceContext dc(&surface);
    dc.PatBlt(0, 0, 40, 30, WHITENESS);
    dc.SetPixel(12, 10, RGB(0, 0, 0));
    const Bitmap before = surface;
    // R2_NOT inverts whatever lies under the pen, so a second identical draw puts each pixel back.
    // The null brush leaves shapes unfilled, which is why (12, 10) stays black even for the filled
    // ellipse.
    dc.SetROP2(R2_NOT);
    dc.SelectPen(Pen(PS_DOT, 1, RGB(0, 0, 0)));
    dc.SelectBrush(StockBrush(NULL_BRUSH));

    for (int tool :
         {IDC_BUTTON_DRAW_OPEN_RECT, IDC_BUTTON_DRAW_FILLED_ELLIPSE, IDC_BUTTON_DRAW_LINE}) {
        SCOPED_TRACE(tool);
        DrawRubberBand(dc, RubberBandOfTool(tool), {30, 25}, {5, 3});
        // Dots only: drawn, some pixels changed, and the inside of the box is left alone.
        int changed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                changed += surface.GetPixelColor(x, y) != before.GetPixelColor(x, y);
        EXPECT_GT(changed, 10);
        EXPECT_EQ(surface.GetPixelColor(12, 10), RGB(0, 0, 0));
        DrawRubberBand(dc, RubberBandOfTool(tool), {30, 25}, {5, 3});
        // A byte-for-byte compare of the whole surface catches any pixel that the two passes did
        // not both hit.
        EXPECT_EQ(std::memcmp(surface.Bits(), before.Bits(), surface.SizeInBytes()), 0);
    }
    // The filled rectangle shares the open rectangle's band, and the open ellipse shares the
    // filled ellipse's.
    EXPECT_EQ(RubberBandOfTool(IDC_BUTTON_DRAW_FILLED_RECT), RubberBand::Rectangle);
    EXPECT_EQ(RubberBandOfTool(IDC_BUTTON_DRAW_OPEN_ELLIPSE), RubberBand::Ellipse);
    EXPECT_EQ(RubberBandOfTool(IDC_BUTTON_DRAW_PIXEL_TOGGLER), RubberBand::None);
    EXPECT_EQ(RubberBandOfTool(0), RubberBand::None);
}

TEST(ToolShapes, AReleaseLeavesAFigureOrTogglesThePixelUnderIt)
{
    constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
    // The toggler gives the opposite of the colour under the release point. White under (7, 9)
    // yields a black CPixel at (7, 9), the release point and not the press point.
    ToolRelease pixel = ReleaseTool(IDC_BUTTON_DRAW_PIXEL_TOGGLER, {1, 1}, {7, 9}, kWhite);
    EXPECT_TRUE(pixel.togglesPixel);
    EXPECT_EQ(pixel.pixelColour, kBlack);
    EXPECT_EQ(pixel.bandToRemove, RubberBand::None);
    auto* made = dynamic_cast<CPixel*>(pixel.figure.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_x1, 7);
    EXPECT_EQ(made->m_y1, 9);
    EXPECT_EQ(made->m_color, kBlack);
    EXPECT_EQ(ReleaseTool(IDC_BUTTON_DRAW_PIXEL_TOGGLER, {}, {7, 9}, kBlack).pixelColour, kWhite);

    // A figure tool names the band to erase on release, because the last band drawn is still on
    // the surface.
    ToolRelease ellipse = ReleaseTool(IDC_BUTTON_DRAW_OPEN_ELLIPSE, {50, 60}, {10, 20}, kWhite);
    EXPECT_FALSE(ellipse.togglesPixel);
    EXPECT_EQ(ellipse.bandToRemove, RubberBand::Ellipse);
    ASSERT_NE(dynamic_cast<CCircle*>(ellipse.figure.get()), nullptr);

    // Unknown ids release to nothing: no toggle, no figure and no band.
    for (int none : {0, -1}) {
        ToolRelease nothing = ReleaseTool(none, {1, 1}, {5, 5}, kWhite);
        EXPECT_FALSE(nothing.togglesPixel);
        EXPECT_EQ(nothing.figure, nullptr);
        EXPECT_EQ(nothing.bandToRemove, RubberBand::None);
    }
}
