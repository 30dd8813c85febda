// The drawing tools on their own, over a stand-in for the main window: what a press, a drag
// and a release ask of the window through the tools' view of it, without the dialog.
#include "window/drawing/CanvasTools.h"

#include "barcode/Placement.h"
#include "panel/PanelFormats.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The window as the tools see it: the window's pixels, a canvas, a placed item at a box of
// its own, and notes of what was stored.
class StandInWindow : public ToolsWindow
{
public:
    StandInWindow() : surface(kPanelWidth, kPanelHeight, 32)
    {
        DeviceContext(&surface).PatBlt(0, 0, kPanelWidth, kPanelHeight, WHITENESS);
    }

    bool UpdateData(bool) override { return true; }
    void RedrawWindow() override { ++redraws; }
    void RefreshWindow() override { ++redraws; }
    void Invalidate(bool) override {}
    Prompts& GetPrompts() const override { return prompts; }
    DeviceContext GetClientDC() override { return DeviceContext(&surface); }
    void SetCanvasPixel(Point point, COLORREF colour) override
    {
        canvasPixels.push_back({point, colour});
    }
    void ShowFileNameInCaption(const std::string&) override {}
    bool ZoomWindowOpen() const override { return false; }
    bool ZoomWindowExists() const override { return false; }
    void RedrawZoomWindow() override {}
    void ShowZoomWindow(bool) override {}
    Rect ZoomSegmentRect() const override { return {}; }
    int PlacementMode() const override { return mode; }
    void SetPlacementMode(int m) override { mode = m; }
    bool BeginPlacementDrag(Point point) override
    {
        dragging = placed && placed->Contains(point.x, point.y);
        return dragging;
    }
    bool PlacementDragging() const override { return dragging; }
    void MovePlacementDrag(Point point) override { carried.push_back(point); }
    void EndPlacementDrag() override { dragging = false; }
    void ClearPlacement() override {}
    int HistoryCount() const override { return static_cast<int>(stored.size()) + 1; }
    int UnsavedScreens() const override { return 0; }
    void ClearHistory() override { stored.clear(); }
    bool StoreCanvas() override
    {
        stored.push_back(std::nullopt);
        return true;
    }
    void StoreToolFigure(const ScreenItem& figure) override { stored.push_back(figure); }
    void StoreWaitingImage() override {}
    void SetCanvasScreen(const StoredScreen&) override {}
    int SegmentLoaded() const override { return 0; }
    void SetSegmentLoaded(int) override {}
    int BitmapLoaded() const override { return 0; }
    void SetBitmapLoaded(int) override {}
    const std::string& ImagePath() const override { return path; }
    void ForgetImageFiles() override {}

    int BlackPixels() const
    {
        int n = 0;
        for (int y = 0; y < kPanelHeight; ++y)
            for (int x = 0; x < kPanelWidth; ++x) n += surface.GetPixelColor(x, y) == RGB(0, 0, 0);
        return n;
    }

    Bitmap surface;
    int mode = kModeText;
    std::optional<Rect> placed;
    bool dragging = false;
    std::vector<Point> carried;
    std::vector<std::pair<Point, COLORREF>> canvasPixels;
    std::vector<std::optional<ScreenItem>> stored; // a figure, or the canvas (none)
    int redraws = 0;
    std::string path;
    mutable ScriptedPrompts prompts;
};

} // namespace

TEST(ToolsAlone, ADragStoresItsFigureAPressOnThePlacedItemIsTheItemsAndATogglePaintsTheCanvas)
{
    StandInWindow window;
    CanvasTools tools(window);
    window.placed = Rect{100, 100, 150, 150};

    // The tool leaves the placement mode; a drag past the edge stores the figure up to it,
    // and the band drawn on the way is gone again.
    tools.OnClickedButtonDrawFilledRect();
    EXPECT_EQ(window.mode, kModeTool);
    tools.OnLButtonDown(MK_LBUTTON, {10, 20});
    tools.OnMouseMove(MK_LBUTTON, {60, 80});
    EXPECT_GT(window.BlackPixels(), 100) << "the rubber band shows";
    tools.OnLButtonUp(0, {400, 300});
    ASSERT_EQ(window.stored.size(), 1u);
    EXPECT_EQ(window.stored[0], FigureBetween(FigureShape::FilledRectangle, {10, 20}, {320, 240}));
    EXPECT_EQ(window.BlackPixels(), 0);

    // A press on the placed item is the placement's: its moves carry the item, no band, no
    // figure.
    tools.OnLButtonDown(MK_LBUTTON, {120, 120});
    EXPECT_FALSE(tools.Dragging());
    tools.OnMouseMove(MK_LBUTTON, {130, 125});
    tools.OnLButtonUp(0, {130, 125});
    EXPECT_EQ(window.carried, std::vector<Point>{(Point{130, 125})});
    EXPECT_FALSE(window.dragging);
    EXPECT_EQ(window.stored.size(), 1u);

    // The toggler inverts the pixel under the pointer on the window and in the canvas, and
    // the canvas is stored as a screen.
    tools.OnClickedButtonDrawPixelToggler();
    tools.OnLButtonDown(MK_LBUTTON, {5, 7});
    tools.OnLButtonUp(0, {5, 7});
    EXPECT_EQ(window.surface.GetPixelColor(5, 7), RGB(0, 0, 0));
    EXPECT_EQ(window.canvasPixels,
              (std::vector<std::pair<Point, COLORREF>>{{Point{5, 7}, RGB(0, 0, 0)}}));
    ASSERT_EQ(window.stored.size(), 2u);
    EXPECT_FALSE(window.stored[1].has_value());
    EXPECT_EQ(tools.m_nLastPixelScreen, 3);
    ASSERT_TRUE(tools.PixelToSetAgain());
    EXPECT_EQ(tools.PixelToSetAgain()->first, (Point{5, 7}));
}
