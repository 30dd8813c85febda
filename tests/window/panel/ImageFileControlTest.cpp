// The image files on their own, over a stand-in for the main window: a dropped document waits
// at its saved position, a bad raw panel file is refused without touching the canvas, a good
// one becomes the panel bitmap and the canvas, and a save writes the canvas and marks the
// history saved.
#include "window/panel/ImageFileControl.h"

#include "barcode/Placement.h"
#include "drawing/ZelFile.h"
#include "platform/ui/ScriptedPrompts.h"
#include "screen/Screen.h"
#include "window/panel/FileDialogEx.h"
#include "window/panel/FilesFixture.h"
#include "window/segments/ZoomCaptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class StandInWindow : public ImageFileWindow
{
public:
    bool UpdateData(bool) override { return true; }
    std::string GetDlgItemText(int) const override { return kActivateZoomCaption; }
    void CheckRadioButton(int, int, int checkId) override { checkedRadio = checkId; }
    void ShowFileNameInCaption(const std::string& fileName) override { caption = fileName; }
    void RedrawWindow() override {}
    void RefreshWindow() override {}
    QWidget* Widget() override { return nullptr; }
    Prompts& GetPrompts() const override { return prompts; }
    // A drop and a save never ask for the settings.
    SettingsStore& GetSettings() const override { std::abort(); }
    PanelFrame CanvasPicture() const override { return canvas; }
    void SetCanvasPicture(const PanelFrame& frame) override { canvas = frame; }
    EinkBitMap& PanelBitmap() override { return panel; }
    bool ZoomActive() const override { return false; }
    std::uint8_t ZoomCode() const override { return 0x33; }
    Point ZoomOrigin() const override { return {}; }
    bool ZoomWindowOpen() const override { return false; }
    void RedrawZoomWindow() override {}
    void SetPlacementMode(int m) override { mode = m; }
    void SetPlacementCoords(const std::string& c) override { coords = c; }
    void ChooseNoTool() override {}
    void EraseScreen() override { ++erased; }
    void CommitShown() override {}
    bool ImportPictureFile(const std::string&) override { return false; }
    void ScreensSaved() override { ++saved; }

    mutable ScriptedPrompts prompts;
    PanelFrame canvas = WhiteFrame();
    EinkBitMap panel;
    std::string caption;
    std::string coords = "0, 0";
    int mode = kModeText;
    int checkedRadio = 0;
    int erased = 0;
    int saved = 0;
};

PanelFrame Stripes()
{
    PanelFrame f;
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = (i / 40) % 3 ? 0xFF : 0x0F;
    return f;
}

} // namespace

TEST(ImageFileControlTest, DropsADocumentRefusesABadFileShowsARawPictureAndSaves)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(name).toStdString(); };
    StandInWindow window;
    ImageFileControl files(window);

    // A segment document waits at the position it was saved at.
    const std::string icon = path("icon.zel");
    WriteBytes(icon, WriteZelFile(Stripes(), ZelSegment{40, 8, 32, 32}));
    files.OnDropFiles({icon});
    EXPECT_EQ(window.mode, kModeImages);
    EXPECT_EQ(window.coords, "40, 8");
    EXPECT_EQ(files.m_bSegmentLoaded, 1);
    EXPECT_TRUE(files.m_waitingItem.has_value());
    EXPECT_EQ(files.m_nLoadedWidth, 32);
    EXPECT_EQ(window.caption, "icon.zel");
    EXPECT_EQ(window.erased, 0);

    // A raw panel file that holds too much is refused: the canvas stays as it was.
    const std::string bad = path("oversized.bin");
    WriteBytes(bad, RawPanelBytes(25001 - 10, 0x55));
    files.OnDropFiles({bad});
    EXPECT_EQ(window.prompts.MessagesSoFar(), std::vector<std::string>{"Bad bin file format"});
    EXPECT_EQ(window.canvas, WhiteFrame());
    EXPECT_EQ(files.m_bShowPanelBitmap, 0);

    // A whole raw panel file (all black) becomes the canvas and is shown over it.
    const std::string raw = path("black.bin");
    WriteBytes(raw, RawPanelBytes(kWireImageBytes, kWireBlack4));
    files.OnDropFiles({raw});
    EXPECT_EQ(window.canvas, PanelFrame{});
    EXPECT_EQ(files.m_bShowPanelBitmap, 1);
    EXPECT_EQ(files.m_strImagePath, raw);
    EXPECT_EQ(window.caption, "black.bin");

    // "Save Image" confirms a full screen, writes the canvas as a document and the history
    // counts as saved.
    const std::string out = path("out.zel");
    window.prompts.QueueFile(out);
    files.OnClickedButtonSaveImage();
    EXPECT_EQ(window.prompts.MessagesSoFar().back(), kSavingFullScreenText);
    EXPECT_EQ(ReadBytes(out), WriteZelFile(window.canvas, std::nullopt));
    EXPECT_EQ(window.saved, 1);
}
