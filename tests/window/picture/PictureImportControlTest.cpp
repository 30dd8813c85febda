// The picture import on its own, over a stand-in for the main window: an unreadable picture is
// told and places nothing; OK in "Import Picture" hands the picture to wait at the coordinates
// box in "Images" mode and keeps the choices for the next import.
#include "picture/PictureSupport.h"

#include "barcode/Placement.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "screen/Screen.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/picture/PictureImportControl.h"
#include "window/picture/PictureSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

class StandInWindow : public PictureWindow
{
public:
    explicit StandInWindow(SettingsStore& settings) : settings(settings) {}

    QWidget* Widget() override { return nullptr; }
    // prompts is mutable because this const getter hands out a non-const reference.
    Prompts& GetPrompts() const override { return prompts; }
    SettingsStore& GetSettings() const override { return settings; }
    bool UpdateData(bool) override { return true; }
    void RedrawWindow() override { ++redrawn; }
    const std::string& PlacementCoords() const override { return coords; }
    PanelFrame CanvasPicture() const override { return WhiteFrame(); }
    void SetPlacementMode(int m) override { mode = m; }
    void PlaceImportedPicture(const std::string& path, const DocumentPlacement& placement,
                              const ScreenItem& item) override
    {
        placed = Placed{path, placement, item};
    }

    struct Placed
    {
        std::string path;
        DocumentPlacement placement;
        ScreenItem item;
    };

    SettingsStore& settings;
    mutable ScriptedPrompts prompts;
    std::string coords = "10, 20";
    // Starts as kModeText so that a switch to kModeImages can be seen.
    int mode = kModeText;
    int redrawn = 0;
    // Stays empty until PlaceImportedPicture is called.
    std::optional<Placed> placed;
};

} // namespace

TEST(PictureImportControlTest, RefusesAnUnreadablePictureAndPlacesAChosenOne)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("quillon.ini").toStdString());
    StandInWindow window(settings);
    PictureImportControl pictures(window);

    const std::string broken = dir.filePath("broken.png").toStdString();
    std::ofstream(broken) << "not a picture";
    // A file of plain text is refused with exactly one message, and neither the placement nor the
    // mode changes.
    EXPECT_FALSE(pictures.ImportPicture(broken));
    EXPECT_EQ(window.prompts.MessagesSoFar().size(), 1u);
    EXPECT_FALSE(window.placed);
    EXPECT_EQ(window.mode, kModeText);

    // Bayer chosen from the keyboard, then OK.
    const std::string photo = WritePicture(dir, "photo.png", PhotoLike(400, 300), "png");
    PictureOptions chosen;
    bool seen = false;
    // Queued before ImportPicture so that it runs inside the import dialog's modal loop, where two
    // Down keys from the opening entry choose Bayer.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ImportPictureDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->DitherBox()->setFocus();
        QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
        QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
        chosen = dialog->Options();
        dialog->Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(pictures.ImportPicture(photo));
    ASSERT_TRUE(seen);
    EXPECT_EQ(chosen.dither, DitherMode::Bayer);
    EXPECT_EQ(window.mode, kModeImages);
    ASSERT_TRUE(window.placed);
    EXPECT_EQ(window.placed->path, photo);
    EXPECT_EQ(window.placed->placement.origin, "10, 20");
    EXPECT_TRUE(std::holds_alternative<PictureItem>(window.placed->item.kind));
    // The window is redrawn at least once during a successful import.
    EXPECT_GE(window.redrawn, 1);
    // OK saved the chosen options into the settings.
    EXPECT_EQ(LoadPictureOptions(settings), chosen);
}
