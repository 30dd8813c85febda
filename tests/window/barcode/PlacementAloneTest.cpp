// The placement on its own, over a stand-in for the main window: a mode chosen, a text typed,
// the placed item dragged and moved with the keys, and what it asks of the window on the way.
#include "window/barcode/PlacementControls.h"

#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The window as the placement sees it: no controls, the texts it was given, and counts of
// the repaints and commits asked for.
class StandInWindow : public PlacementWindow
{
public:
    bool UpdateData(bool) override { return true; }
    QWidget* GetDlgItem(int) const override { return nullptr; }
    std::string GetDlgItemText(int id) const override
    {
        const auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetDlgItemText(int id, const std::string& text) override { texts[id] = text; }
    void RedrawWindow() override { ++redraws; }
    void RefreshWindow() override { ++redraws; }
    void RepaintCanvas() override { ++canvasRepaints; }
    void CommitPlacedItem() override { ++commits; }
    bool CommitRepaint() const override { return committing; }
    int SegmentLoaded() const override { return 0; }
    int LoadedWidth() const override { return 0; }
    int LoadedHeight() const override { return 0; }
    int BitmapLoaded() const override { return 0; }
    const std::string& ImagePath() const override { return path; }
    const Bitmap* LoadBitmapFile() override { return nullptr; }
    Prompts& GetPrompts() const override { return prompts; }

    std::map<int, std::string> texts;
    int redraws = 0;
    int canvasRepaints = 0;
    int commits = 0;
    bool committing = false;
    std::string path;
    mutable ScriptedPrompts prompts;
};

} // namespace

TEST(PlacementAlone, AQrSymbolIsPreviewedDraggedMovedByKeysAndCommitted)
{
    StandInWindow window;
    PlacementControls placement(window);
    // The radio as the data exchange reads it, then its handler.
    placement.m_nMode = kModeQrCode;
    placement.OnClickedRadioQrcode();
    EXPECT_EQ(placement.Coords(), "118, 190");
    placement.m_strBarcodeText = "Hi";

    const std::optional<ScreenItem> preview = placement.PreviewItem();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(std::holds_alternative<QrItem>(preview->kind));
    EXPECT_EQ(std::get<QrItem>(preview->kind).data, "Hi");
    EXPECT_EQ(preview->at, (Point{118, 190}));
    // 21 modules of 4 pixels, moved up by the rules to end at row 238.
    ASSERT_EQ(placement.PlacedItemArea(), (Rect{118, 154, 202, 238}));

    // While the box has the focus the rules never rewrite it; on Commit they do.
    placement.OnSetFocusEditCoords();
    placement.ShowPlacedCoords({118, 190}, {118, 154});
    EXPECT_EQ(placement.Coords(), "118, 190");
    window.committing = true;
    placement.ShowPlacedCoords({118, 190}, {118, 154});
    EXPECT_EQ(placement.Coords(), "118, 154");
    window.committing = false;

    // Outside the symbol a press is not the placement's; on it, the drag carries it with its
    // grip, repainting the canvas alone.
    EXPECT_FALSE(placement.BeginPlacementDrag({100, 100}));
    ASSERT_TRUE(placement.BeginPlacementDrag({120, 160}));
    placement.MovePlacementDrag({110, 140});
    EXPECT_TRUE(placement.Dragging());
    placement.EndPlacementDrag();
    EXPECT_FALSE(placement.Dragging());
    EXPECT_EQ(placement.Coords(), "108, 134");
    EXPECT_EQ(window.canvasRepaints, 1);

    // The arrows move it (Shift: ten pixels), Enter commits, other keys are not taken.
    EXPECT_TRUE(placement.OnCanvasKey(Qt::Key_Left, Qt::ShiftModifier));
    EXPECT_TRUE(placement.OnCanvasKey(Qt::Key_Down, Qt::NoModifier));
    EXPECT_EQ(placement.Coords(), "98, 135");
    EXPECT_FALSE(placement.OnCanvasKey(Qt::Key_A, Qt::NoModifier));
    EXPECT_TRUE(placement.OnCanvasKey(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(window.commits, 1);
}
