// The display buttons on their own, over a stand-in for the main window: what they ask of the
// window through their view of it, without the dialog.
#include "window/board/DisplayButtons.h"
#include "board/BoardLog.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"
#include "platform/raster/DeviceContext.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"

#include <cstdlib>
#include <map>

namespace {

// The window as the board buttons see it: a canvas as shown, a zoom frame, and notes of what
// was asked.
class StandInWindow : public BoardWindow
{
public:
    explicit StandInWindow(LinkContext& link) : canvas(kPanelWidth, kPanelHeight, 32), link(link)
    {
        DeviceContext(&canvas).PatBlt(0, 0, kPanelWidth, kPanelHeight, WHITENESS);
    }

    bool UpdateData(bool save) override
    {
        ++(save ? reads : writes);
        return true;
    }
    QWidget* GetDlgItem(int) const override { return nullptr; }
    std::string GetDlgItemText(int id) const override
    {
        const auto it = captions.find(id);
        return it == captions.end() ? std::string() : it->second;
    }
    void SetDlgItemText(int id, const std::string& text) override { captions[id] = text; }
    void RedrawWindow() override {}
    void UpdateWindow() override {}
    Prompts& GetPrompts() const override { return prompts; }
    // The display buttons never ask for the settings.
    SettingsStore& GetSettings() const override { std::abort(); }
    BoardLog& GetBoardLog() override { return log; }
    LinkContext& GetBoardLink() override { return link; }
    void ShowLastBoardCommand(const std::string& command, const std::string& result) override
    {
        lastCommand = command + ": " + result;
    }
    Bitmap& CanvasAsShown() override
    {
        zoomWhenCaptured.push_back(zoom);
        return canvas;
    }
    bool ZoomActive() const override { return zoom; }
    void SetZoomActive(bool active) override { zoom = active; }
    const std::string& BarcodeText() const override { return text; }
    const std::string& PlacementCoords() const override { return text; }
    PanelFrame CanvasPicture() const override { return {}; }
    void PlaceFetchedIcon(const DocumentPlacement&) override {}
    void ShowReadBack(const PanelFrame& frame) override { readBacks.push_back(frame); }

    Bitmap canvas;
    bool zoom = false;
    std::vector<bool> zoomWhenCaptured;
    std::vector<PanelFrame> readBacks;
    std::map<int, std::string> captions{{IDC_BUTTON_SEND_DISPLAY, "Send &Display to Target"},
                                        {IDC_BUTTON_SHOW_TARGET_IMAGE, "Show Target Image"}};
    std::string lastCommand;
    std::string text;
    int reads = 0;
    int writes = 0;
    mutable ScriptedPrompts prompts;
    BoardLog log;
    LinkContext& link;
};

class DisplayButtonsTest : public SimBoardTest
{
protected:
    StandInWindow window{boardLink};
    BoardBoxes boxes;
    DisplayButtons buttons{window, boxes};
};

} // namespace

TEST_F(DisplayButtonsTest, SendsTheCanvasAsShownWithoutTheZoomFrameAndReadsItBack)
{
    // A black 8 x 2 block at (8, 4): wire bytes 2 and 3 of rows 4 and 5 are black.
    DeviceContext(&window.canvas).PatBlt(8, 4, 8, 2, BLACKNESS);
    window.zoom = true;

    EXPECT_TRUE(buttons.SendDisplay());
    EXPECT_EQ(window.zoomWhenCaptured, std::vector<bool>{false}) << "captured without the frame";
    EXPECT_TRUE(window.zoom) << "the frame comes back afterwards";
    EXPECT_GE(window.reads, 1) << "the controls are read before the link opens";
    WireImage expected;
    expected.fill(0xAA);
    for (int row : {4, 5})
        for (int b : {2, 3}) expected[static_cast<std::size_t>(row) * 80 + b] = 0x55;
    EXPECT_EQ(board.Memory().ram, expected);
    EXPECT_EQ(buttons.LastSentCrc(), Crc8Of(expected));
    EXPECT_EQ(window.lastCommand, "Send Display to Target: done");

    // Read back: the window is handed the board's picture and nothing is said.
    buttons.OnClickedButtonShowTargetImage();
    ASSERT_EQ(window.readBacks.size(), 1u);
    PanelFrame shown;
    window.canvas.GetMonoDIBits(0, kPanelHeight, shown.data());
    EXPECT_TRUE(window.readBacks[0] == shown);
    EXPECT_TRUE(window.prompts.MessagesSoFar().empty());
    EXPECT_EQ(boxes.ramCrc, RamCrcText(Crc8Of(expected)));

    // The board's RAM changed behind the window's back: the read-back names both CRCs.
    board.Memory().ram.fill(0x0D); // CRC-8 0x06
    buttons.OnClickedButtonShowTargetImage();
    EXPECT_EQ(window.prompts.MessagesSoFar(),
              std::vector<std::string>{CrcMismatchText(Crc8Of(expected), 0x06)});
}

TEST_F(DisplayButtonsTest, AReadThatFailsLeavesTheCanvasAlone)
{
    board.SetFault(CMD_REQUEST_RAM, SimFault::NoReply);
    buttons.OnClickedButtonShowTargetImage();
    EXPECT_TRUE(window.readBacks.empty());
    EXPECT_FALSE(buttons.LastSentCrc().has_value());
}
