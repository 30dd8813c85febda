// A picture brought onto the canvas through the main window: "Load Image" and drops open
// "Import Picture", OK places the result in "Images" mode at the coordinates box, Commit
// stores it; Cancel and unreadable files change nothing. "Save Image" also writes one-bit
// PNG and PBM pictures.
#include "picture/PictureSupport.h"

#include "picture/PictureExport.h"
#include "picture/PictureImport.h"
#include "picture/PicturePlacement.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "support/ShownWindow.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/picture/PictureSettings.h"
#include "window/shell/CQuillonDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Each test gets its own temporary folder, a settings file in it, a shown main window wired to
// scripted prompts and those settings, and a 400 x 300 photo-like PNG in the same folder.
class ImportIntoWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The settings file is in the fresh temporary folder, so no picture choices are remembered
        // unless the test saves some.
        settings = std::make_unique<SettingsStore>(dir.filePath("quillon.ini").toStdString());
        DialogServices services;
        services.prompts = &prompts;
        services.settings = settings.get();
        // The window reaches prompts and settings through services, and both are declared before
        // dlg, so reverse destruction order tears the window down first.
        dlg = std::make_unique<CQuillonDlg>(services);
        ASSERT_NO_FATAL_FAILURE(CreateAndShow(*dlg));
        photo = WritePicture(dir, "photo.png", PhotoLike(400, 300), "png");
    }

    void Click(int id) const
    {
        // An ASSERT here returns only from Click, so the calling test carries on after a missing
        // button, but the failure is still recorded.
        auto* button = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id));
        ASSERT_NE(button, nullptr);
        button->click();
    }

    // Runs action; the "Import Picture" it opens is handed to inspect, which closes it.
    static void WithImportDialog(const std::function<void()>& action,
                                 const std::function<void(ImportPictureDialog&)>& inspect)
    {
        bool seen = false;
        // The timer is queued before action runs, so it fires inside the modal loop of the dialog
        // that action opens and finds that dialog as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ImportPictureDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            inspect(*dialog);
            // Closes the dialog if inspect left it open, so the modal loop ends and action returns
            // instead of waiting for a user.
            if (dialog->isVisible()) dialog->reject();
        });
        action();
        EXPECT_TRUE(seen);
    }

    PanelFrame Newest() const
    {
        PanelFrame frame{};
        // Copies the pixels of the newest screen in the window's history, which is the one a
        // Commit has just added.
        frame = *dlg->Screens().m_history.Newest()->pixels;
        return frame;
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<CQuillonDlg> dlg;
    std::string photo;
};

} // namespace

TEST_F(ImportIntoWindow, APictureChosenWithLoadImageIsPlacedAndCommittedAsTheDialogShowedIt)
{
    dlg->GetDlgItem(IDC_EDIT_COORDS)->setFocus();
    qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_EDIT_COORDS))->setText("10, 20");
    // The next file question is answered with the photo's path, so Load Image opens it without a
    // real file dialog.
    prompts.QueueFile(photo);
    MonoPicture shown;
    PictureOptions chosen;
    WithImportDialog([&] { Click(IDC_BUTTON_LOAD_IMAGE); },
                     [&](ImportPictureDialog& dialog) {
                         // Bayer, chosen from the keyboard, then OK.
                         dialog.DitherBox()->setFocus();
                         // Two Down keys move the dither box two entries below the one it opened
                         // on, which the next line checks is Bayer.
                         QTest::keyClick(dialog.DitherBox(), Qt::Key_Down);
                         QTest::keyClick(dialog.DitherBox(), Qt::Key_Down);
                         ASSERT_EQ(dialog.DitherBox()->currentText(), "Bayer 8 x 8");
                         // The preview and options are copied while the dialog still exists,
                         // before OK closes it.
                         shown = dialog.Result();
                         chosen = dialog.Options();
                         dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
                     });
    ASSERT_EQ(chosen.dither, DitherMode::Bayer);
    // The preview equals a fresh conversion of the same file with the same options, so what the
    // dialog showed is what gets placed.
    EXPECT_EQ(shown, PictureImport::Open(photo).Convert(chosen));
    EXPECT_EQ(dlg->Placement().Mode(), 4);
    // OK sets this flag, while the cancel test shows it stays 0.
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 1);
    EXPECT_EQ(dlg->Placement().Coords(), "10, 20");
    EXPECT_EQ(dlg->GetWindowText(), "Zelmont E-Ink Demo photo.png");
    // The choices are remembered for the next picture.
    EXPECT_EQ(LoadPictureOptions(*settings), chosen);

    const int before = dlg->Screens().Count();
    Click(IDC_BUTTON_COMMIT);
    ASSERT_EQ(dlg->Screens().Count(), before + 1);
    PanelFrame white;
    white.fill(0xFF);
    // This is the reference: the same picture placed at the origin of a white frame, so its pixel
    // (x, y) should be stored at (x + 10, y + 20).
    const PanelFrame expected = PlacePicture(shown, {0, 0}, white).image;
    // The committed screen: the picture at (10, 20), cut at the canvas edges.
    const PanelFrame stored = Newest();
    int wrong = 0;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x) {
            // Only pixels inside both the picture's rectangle and the canvas are compared with it,
            // and every other canvas pixel must be white. Columns and rows past the panel size are
            // never visited, so the part of the picture beyond the canvas edge goes unchecked.
            const bool inside = x >= 10 && y >= 20 && x - 10 < shown.width && y - 20 < shown.height;
            // Rows are 40 bytes of 8 pixels, with the leftmost pixel in the high bit, and a clear
            // bit is black. For example, x = 10, y = 20 reads bit 5 of byte 20 * 40 + 1.
            const bool black = !((stored[y * 40 + x / 8] >> (7 - x % 8)) & 1);
            const bool want =
                inside && !((expected[(y - 20) * 40 + (x - 10) / 8] >> (7 - (x - 10) % 8)) & 1);
            // Mismatches are counted, so a wrong placement fails once with a number instead of
            // once per pixel.
            wrong += black != want;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ImportIntoWindow, ResetForgetsTheLastPicturesChoicesEvenWhenCancelled)
{
    // The last picture was taken much brighter and smaller.
    PictureOptions last;
    last.brightness = 60;
    last.contrast = 25;
    last.size = {SizeKind::Percent, 320, 240, 20};
    // These choices are saved before the import, so the dialog opens with them instead of the
    // defaults.
    ASSERT_TRUE(SavePictureOptions(*settings, last));

    prompts.QueueFile(photo);
    WithImportDialog([&] { Click(IDC_BUTTON_LOAD_IMAGE); },
                     [&](ImportPictureDialog& dialog) {
                         EXPECT_EQ(dialog.Options(), last);
                         EXPECT_EQ(dialog.BrightnessSlider()->value(), 60);
                         QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton, {},
                                           QPoint(dialog.ResetButton()->width() / 3,
                                                  dialog.ResetButton()->height() / 2));
                         EXPECT_EQ(dialog.BrightnessSlider()->value(), 0);
                         QTest::keyClick(&dialog, Qt::Key_Escape);
                     });
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 0);
    // Even though the dialog was cancelled, Reset has already replaced the saved choices with the
    // defaults.
    EXPECT_EQ(LoadPictureOptions(*settings), PictureOptions{});

    // The next picture opens with the defaults.
    prompts.QueueFile(photo);
    WithImportDialog([&] { Click(IDC_BUTTON_LOAD_IMAGE); },
                     [&](ImportPictureDialog& dialog) {
                         EXPECT_EQ(dialog.Options(), PictureOptions{});
                         EXPECT_EQ(dialog.Result(), PictureImport::Open(photo).Convert({}));
                     });
}

TEST_F(ImportIntoWindow, CancelAndUnreadableFilesChangeNothing)
{
    const int screens = dlg->Screens().Count();
    const std::string caption = dlg->GetWindowText();
    prompts.QueueFile(photo);
    WithImportDialog([&] { Click(IDC_BUTTON_LOAD_IMAGE); },
                     [](ImportPictureDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 0);
    EXPECT_EQ(dlg->GetWindowText(), caption);
    EXPECT_EQ(dlg->Screens().Count(), screens);

    // A damaged file is named with the reason, before any dialog opens.
    const std::string damaged = WriteBytes(dir, "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    prompts.QueueFile(damaged);
    // There is no WithImportDialog here, because the error must come before any dialog, and an
    // import dialog opened here would have nothing to close it.
    Click(IDC_BUTTON_LOAD_IMAGE);
    const std::vector<std::string> messages = prompts.MessagesSoFar();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("broken.png"), std::string::npos) << messages.back();
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 0);
    EXPECT_EQ(dlg->GetWindowText(), caption);
}

TEST_F(ImportIntoWindow, TheLoadDialogOffersEveryKindAndOpensInTheFolderLastUsed)
{
    // An empty answer cancels the file question, so the question itself is recorded and nothing is
    // opened.
    prompts.QueueFile(std::nullopt);
    Click(IDC_BUTTON_LOAD_IMAGE);
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    const FileDialogRequest& first = prompts.AskedSoFar()[0].file;
    ASSERT_EQ(first.filters.size(), 5u);
    EXPECT_EQ(first.filters[0].description, "All supported files");
    EXPECT_NE(first.filters[0].pattern.find("*.bin"), std::string::npos);
    EXPECT_NE(first.filters[0].pattern.find("*.png"), std::string::npos);
    EXPECT_EQ(first.filters[1].description, "Pictures");
    EXPECT_EQ(first.filters[2].description, "ZEL Files (*.zel)");
    EXPECT_EQ(first.filters[3].description, "BMP Files (*.bmp)");
    EXPECT_EQ(first.filters[4].description, "Raw panel files (*.bin)");

    prompts.QueueFile(photo);
    WithImportDialog([&] { Click(IDC_BUTTON_LOAD_IMAGE); }, [](ImportPictureDialog&) {});
    // The log is cleared so that the next file question is entry 0 again.
    prompts.Clear();
    prompts.QueueFile(std::nullopt);
    Click(IDC_BUTTON_LOAD_IMAGE);
    // The folder of the last picture opened is offered, even though its import dialog was
    // cancelled.
    EXPECT_EQ(prompts.AskedSoFar()[0].file.directory, dir.path().toStdString());
}

TEST_F(ImportIntoWindow, DroppedFiles)
{
    // A picture opens the import dialog.
    bool opened = false;
    // Dropping a picture file opens the import dialog, and WithImportDialog then cancels it.
    WithImportDialog([&] { dlg->Files().OnDropFiles({photo}); },
                     [&](ImportPictureDialog&) { opened = true; });
    EXPECT_TRUE(opened);
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 0);

    // A Windows bitmap is drawn as if chosen with "Load Image".
    QImage bitmap(40, 30, QImage::Format_Mono);
    bitmap.fill(0);
    const std::string bmp = WritePicture(dir, "mark.BMP", bitmap, "bmp");
    qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_EDIT_COORDS))->setText("100, 50");
    // No import dialog opens for a bitmap, even with an upper-case extension, and it is drawn at
    // once at the coordinates box.
    dlg->Files().OnDropFiles({bmp});
    EXPECT_EQ(dlg->Files().m_bBitmapLoaded, 1);
    EXPECT_EQ(dlg->Placement().Mode(), 4);
    // The 40 x 30 bitmap at (100, 50) covers x 100 to 139 and y 50 to 79, so (139, 79) is its last
    // pixel and (140, 80) is white canvas.
    EXPECT_EQ(dlg->WindowSurface().GetPixelColor(100, 50), RGB(0, 0, 0));
    EXPECT_EQ(dlg->WindowSurface().GetPixelColor(139, 79), RGB(0, 0, 0));
    EXPECT_EQ(dlg->WindowSurface().GetPixelColor(140, 80), RGB(255, 255, 255));
    EXPECT_EQ(dlg->GetWindowText(), "Zelmont E-Ink Demo mark.BMP");
}

TEST_F(ImportIntoWindow, SaveImageWritesOneBitPicturesByTheirExtension)
{
    dlg->Tools().OnClickedButtonDrawFilledRect();
    dlg->Tools().OnLButtonDown(MK_LBUTTON, {0, 0});
    // This drags a filled rectangle from (0, 0) to (16, 8), and the bytes checked at the end show
    // that it covers columns 0 to 15.
    dlg->Tools().OnLButtonUp(0, {16, 8});
    PanelFrame canvas{};
    dlg->m_bmpCanvas.GetBitmapBits(canvas.size(), canvas.data());

    for (const char* name : {"screen.png", "screen.pbm"}) {
        const std::string path = dir.filePath(name).toStdString();
        prompts.QueueFile(path);
        Click(IDC_BUTTON_SAVE_IMAGE);
        const PictureImport back = PictureImport::Open(path);
        ASSERT_TRUE(back.Ok()) << name;
        EXPECT_EQ(back.Width(), 320);
        EXPECT_EQ(PictureImport::Open(path).Convert({}), MonoPictureFromFrame(canvas)) << name;
    }
    // The file types offered: documents first.
    const FileDialogRequest& asked = prompts.AskedSoFar().back().file;
    ASSERT_EQ(asked.filters.size(), 3u);
    EXPECT_EQ(asked.filters[0].pattern, "*.zel");
    EXPECT_EQ(asked.defaultExt, "zel");

    // With zoom active, the 32 x 32 segment.
    qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_EDIT_ZOOM_COORDS))->setText("8, 0");
    // With zoom active, Save Image writes the 32 x 32 segment whose corner is the zoom
    // coordinates, here canvas column 8, row 0.
    Click(IDC_BUTTON_ACTIVATE_ZOOM);
    const std::string segment = dir.filePath("icon.pbm").toStdString();
    prompts.QueueFile(segment);
    Click(IDC_BUTTON_SAVE_IMAGE);
    const std::vector<std::uint8_t> bytes = ReadBytes(segment);
    const std::string header = "P4\n32 32\n";
    // The header is followed by 32 rows of 32 pixels, 4 bytes each.
    ASSERT_GE(bytes.size(), header.size() + 32 * 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + header.size()), header);
    // Row 0 of the segment is canvas columns 8 to 39: 8 black (the rectangle), then white.
    EXPECT_EQ(bytes[header.size()], 0xFF);
    EXPECT_EQ(bytes[header.size() + 1], 0x00);
}
