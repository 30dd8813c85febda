// Nothing is drawn outside the clip rectangle, whatever the call.
#include <gtest/gtest.h>

#include <functional>

#include "platform/RasterSupport.h"
#include "platform/raster/DeviceContext.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// Covers x 10 to 29 and y 12 to 26, with right and bottom excluded, just as {0, 0, 40, 40} covers
// the whole canvas.
constexpr Rect kClip{10, 12, 30, 27};

// A named drawing step. The second context is an all-black one-bit source for the transfer cases.
struct ClipCase
{
    const char* name;
    std::function<void(DeviceContext&, DeviceContext& black)> draw;
};

// Every case draws over an area reaching past kClip on some side, so an unclipped drawing would
// show outside it.
const ClipCase kCases[] = {
    {"inside-frame rectangle",
     [](DeviceContext& dc, DeviceContext&) {
         dc.SelectPen(Pen(PS_INSIDEFRAME, 3, kBlack));
         dc.SelectBrush(Brush::Solid(kBlack));
         dc.Rectangle(-5, 0, 45, 20);
     }},
    {"ellipse",
     [](DeviceContext& dc, DeviceContext&) {
         dc.SelectPen(Pen(PS_SOLID, 3, kBlack));
         dc.SelectBrush(Brush::Solid(kBlack));
         dc.Ellipse(0, 5, 38, 34);
     }},
    {"dotted rectangle",
     [](DeviceContext& dc, DeviceContext&) {
         dc.SelectPen(Pen(PS_DOT, 1, kBlack));
         dc.SelectBrush(Brush::Hollow());
         dc.Rectangle(5, 15, 35, 45);
     }},
    {"wide line",
     [](DeviceContext& dc, DeviceContext&) {
         dc.SelectPen(Pen(PS_SOLID, 2, kBlack));
         dc.MoveTo(-10, -10);
         dc.LineTo(60, 50);
     }},
    {"pixels",
     [](DeviceContext& dc, DeviceContext&) {
         for (int y = 0; y < 40; ++y)
             for (int x = 0; x < 40; ++x) dc.SetPixel(x, y, kBlack);
     }},
    {"pattern fill",
     [](DeviceContext& dc, DeviceContext&) { dc.PatBlt(-3, -3, 50, 50, BLACKNESS); }},
    {"block copy", [](DeviceContext& dc,
                      DeviceContext& black) { dc.BitBlt(0, 0, 40, 40, black, 0, 0, SRCCOPY); }},
    {"stretched and",
     [](DeviceContext& dc, DeviceContext& black) {
         // Magnifies the 10 by 10 black source eight times over -20 to 60; under SRCAND black wins
         // wherever it lands.
         dc.StretchBlt(-20, -20, 80, 80, black, 0, 0, 10, 10, SRCAND);
     }},
};

} // namespace

TEST(RasterClip, NothingIsDrawnOutsideTheClipRectangle)
{
    Bitmap blackBits(40, 40, 1); // all black
    DeviceContext black(&blackBits);
    for (int bpp : {1, 32})
        for (const ClipCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (bpp == 1 ? " on one-bit" : " on 32-bit"));
            Bitmap canvas(40, 40, bpp);
            DeviceContext dc(&canvas);
            // The canvas is whitened before the clip is set, so it starts fully white and any
            // black pixel comes from the case.
            dc.PatBlt(0, 0, 40, 40, WHITENESS);
            dc.SetClipRect(kClip);
            c.draw(dc, black);
            // Something must land inside the clip, so a case that draws nothing cannot pass.
            EXPECT_GT(CountBlack(canvas, kClip), 0) << Picture(canvas);
            EXPECT_EQ(CountBlack(canvas, {0, 0, 40, 40}), CountBlack(canvas, kClip))
                << Picture(canvas);
        }
}

TEST(RasterClip, ClipCanBeNarrowedAndRemoved)
{
    Bitmap canvas = WhiteMono(40, 40);
    DeviceContext dc(&canvas);
    dc.SetClipRect({30, 30, 0, 0}); // corners in either order
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 30, 30}));
    // {0, 0, 30, 30} cut by {20, -5, 50, 25} leaves {20, 0, 30, 25}.
    dc.IntersectClipRect({20, -5, 50, 25});
    EXPECT_EQ(dc.GetClipBox(), (Rect{20, 0, 30, 25}));
    // Outside the clip, both setting and reading a pixel return CLR_INVALID.
    EXPECT_EQ(dc.SetPixel(5, 5, kBlack), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(5, 5), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(25, 5, kBlack), kBlack);
    dc.ClearClip();
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 40, 40}));
    EXPECT_EQ(dc.SetPixel(5, 5, kBlack), kBlack);
    EXPECT_EQ(dc.SetPixel(40, 5, kBlack), CLR_INVALID); // the bitmap's edge always clips
}

TEST(RasterClip, ExtremeCoordinatesAndSizesStaySafe)
{
    constexpr int kMax = 2147483647;
    constexpr int kMin = -2147483647 - 1;
    Bitmap canvas = WhiteMono(40, 40);
    Bitmap blackBits(40, 40, 1);
    DeviceContext dc(&canvas), black(&blackBits);
    dc.SetClipRect(kClip);
    // Pen widths, corners and offsets sit at the ends of the int range, where their sums and sizes
    // exceed int. The checks only require that nothing lands outside the clip.
    dc.SelectPen(Pen(PS_SOLID, kMax, kBlack));
    dc.Rectangle(kMin, kMin, kMax, kMax);
    dc.Ellipse(kMin, 0, kMax, 5);
    dc.MoveTo(kMin, kMin);
    dc.LineTo(kMax, kMax);
    dc.SelectPen(Pen(PS_DOT, 1, kBlack));
    dc.Ellipse(-(1 << 26), -(1 << 26), 1 << 26, 1 << 26);
    dc.MoveTo(-(1 << 27), 20);
    dc.LineTo(1 << 27, 20);
    dc.PatBlt(kMax, kMax, kMax, kMax, BLACKNESS);
    dc.BitBlt(kMin, kMin, kMax, kMax, black, kMax, kMax, SRCCOPY);
    dc.StretchBlt(-5, -5, kMax, kMax, black, kMin, 0, kMax, 3, SRCAND);
    // A very wide pen through y 15 to 16 crosses the clip, so the last check has pixels to count.
    dc.SelectPen(Pen(PS_SOLID, 1 << 20, kBlack));
    dc.MoveTo(0, 15);
    dc.LineTo(39, 16);
    EXPECT_EQ(CountBlack(canvas, {0, 0, 40, 40}), CountBlack(canvas, kClip));
    EXPECT_GT(CountBlack(canvas, kClip), 0);
}
