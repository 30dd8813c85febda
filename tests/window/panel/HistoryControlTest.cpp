// The screen history on its own, over a stand-in for the main window: a store takes the canvas
// and the items waiting over it, the count follows, a rollback puts the dropped screen on the
// canvas and redo brings it back, and Commit in "Images" mode stores the placed document and
// settles it.
#include "window/panel/HistoryControl.h"

#include "barcode/Placement.h"
#include "res/ResourceIds.h"
#include "screen/RenderScreen.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class StandInWindow : public HistoryWindow
{
public:
    StandInWindow() { SetCanvas(StoredScreen{Screen::OfRaster(WhiteFrame()), {}}); }

    bool UpdateData(bool) override { return true; }
    void SetDlgItemText(int id, const std::string& text) override { texts[id] = text; }
    void Invalidate(bool) override {}
    void UpdateWindow() override {}
    void RedrawWindow() override {}
    void RefreshWindow() override {}
    bool CanStoreScreen() const override { return shown; }
    StoredScreen CanvasScreen() const override { return canvas; }
    void SetCanvas(const StoredScreen& entry) override
    {
        canvas = entry;
        if (!canvas.pixels.HasValue())
            canvas.pixels = SharedValue<PanelFrame>(RenderScreen(entry.screen).pixels);
    }
    PanelFrame CanvasPicture() const override { return *canvas.pixels; }
    void SetCanvasPicture(const PanelFrame& frame) override
    {
        canvas.pixels = SharedValue<PanelFrame>(frame);
    }
    bool CanvasReady() const override { return true; }
    const PanelFrame& ShownPicture() const override { return shownFrame; }
    std::vector<ScreenItem> WaitingItems(bool*) override { return waiting; }
    bool ZoomActive() const override { return false; }
    void SetZoomActive(bool) override {}
    bool ZoomWindowExists() const override { return false; }
    bool ZoomWindowOpen() const override { return false; }
    void ShowZoomWindow(bool) override {}
    void RedrawZoomWindow() override {}
    int PlacementMode() const override { return mode; }
    bool HasPreview() override { return false; }
    void ClearBarcodeText() override {}
    void ForgetTextPreview() override {}
    void PlacedDocumentStored() override
    {
        ++documentsStored;
        waiting.clear();
    }
    void DocumentSettled() override { ++documentsSettled; }
    void BitmapFileSettled() override {}
    int& LastPixelScreen() override { return lastPixelScreen; }
    void ForgetLastPixel() override {}

    bool shown = true;
    int mode = kModeImages;
    StoredScreen canvas;
    PanelFrame shownFrame = WhiteFrame();
    std::vector<ScreenItem> waiting;
    std::map<int, std::string> texts;
    int documentsStored = 0;
    int documentsSettled = 0;
    int lastPixelScreen = 0;
};

bool Black(const PanelFrame& frame, int x, int y)
{
    return (frame[static_cast<std::size_t>(y * kPanelFrameStride + x / 8)] & (0x80 >> (x % 8))) ==
           0;
}

} // namespace

TEST(HistoryControlTest, StoresWhatWaitsRollsBackRedoesAndCommitsAPlacedDocument)
{
    StandInWindow window;
    HistoryControl history(window);
    history.PushScreen(window.canvas);
    ASSERT_EQ(history.Count(), 1);

    // A figure over a waiting item: both join the canvas as one new screen, not yet saved.
    window.waiting = {FigureBetween(FigureShape::FilledRectangle, {100, 100}, {110, 110})};
    window.mode = kModeTool;
    history.StoreFigure(FigureBetween(FigureShape::FilledRectangle, {10, 10}, {20, 20}));
    ASSERT_EQ(history.Count(), 2);
    EXPECT_EQ(history.UnsavedScreens(), 1);
    EXPECT_EQ(window.texts[IDC_STATIC_SCREEN_COUNT], "2");
    const PanelFrame stored = *history.m_history.Newest()->pixels;
    EXPECT_TRUE(Black(stored, 15, 15));
    EXPECT_TRUE(Black(stored, 105, 105));
    EXPECT_EQ(history.m_history.Newest()->screen.items.size(), 2u);
    EXPECT_EQ(*window.canvas.pixels, stored);

    // Nothing is stored while the window does not show it.
    window.shown = false;
    EXPECT_FALSE(history.StoreScreen());
    EXPECT_EQ(history.Count(), 2);
    window.shown = true;

    // The dropped screen stays on the canvas until the repaint puts the one before it back;
    // redo brings it back as the newest.
    history.OnEditUndo();
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.UnsavedScreens(), 0);
    EXPECT_EQ(window.texts[IDC_STATIC_SCREEN_COUNT], "1");
    EXPECT_EQ(*window.canvas.pixels, stored);
    history.OnEditRedo();
    EXPECT_EQ(history.Count(), 2);
    EXPECT_EQ(history.UnsavedScreens(), 1);
    EXPECT_EQ(*history.m_history.Newest()->pixels, stored);

    // Commit in "Images" mode stores the placed document once and settles it.
    window.mode = kModeImages;
    window.waiting = {FigureBetween(FigureShape::FilledRectangle, {200, 50}, {210, 60})};
    history.OnClickedButtonCommit();
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(window.documentsStored, 1);
    EXPECT_GE(window.documentsSettled, 1);
    EXPECT_TRUE(Black(*history.m_history.Newest()->pixels, 205, 55));
    EXPECT_EQ(window.texts[IDC_STATIC_SCREEN_COUNT], "3");
}
