// "Load Image", "Save Image" and dropped files: bitmap files, raw panel files and picture
// documents, the replace-or-combine question, the save confirmation, and files that are
// bad in every way a file can be.
#include "window/panel/FilesFixture.h"
#include "window/shell/CanvasChecks.h"
#include "window/shell/DialogFixture.h"

#include "board/Crc8.h"
#include "drawing/FilledRectangle.h"
#include "drawing/ZelFile.h"
#include "drawing/ZelFileAccess.h"

#include <QRadioButton>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The window title when no file is named. A loaded or dropped file's name is appended to it.
constexpr const char* kPrefix = "Zelmont E-Ink Demo ";

// Adds a temporary folder for each test, plus helpers that drive loading and drawing through the
// window, to the dialog, prompts and drag helpers of DialogFixture.
class FilesFixture : public DialogFixture
{
protected:
    // A path inside this test's temporary folder. The folder goes away when the fixture is
    // destroyed.
    std::string Path(const char* name) const { return files.filePath(name).toStdString(); }

    // Queues path as the answer to the next file dialog, then presses "Load Image", so the dialog
    // returns that path with no user involved.
    void LoadImage(const std::string& path)
    {
        prompts.QueueFile(path);
        dlg->Files().OnClickedButtonLoadImage();
    }

    // Picks the filled-rectangle tool, then drags from a to b over the window.
    void DrawFilledRect(Point a, Point b)
    {
        dlg->Tools().OnClickedButtonDrawFilledRect();
        Drag(*dlg, a, b);
    }

    // The cast assumes the control with this id is a QRadioButton.
    bool ImagesChecked() const
    {
        return static_cast<QRadioButton*>(dlg->GetDlgItem(IDC_RADIO_IMAGES))->isChecked();
    }

    QTemporaryDir files;
};

// A canvas with something on it, to show that a load keeps or replaces it.
PanelFrame Pattern()
{
    PanelFrame f;
    // Byte i is (i * 7 + i / 40) truncated to eight bits; for example, i = 41 gives 287 + 1 = 288,
    // stored as 32. Neighbouring bytes differ, so a shifted or misplaced picture does not compare
    // equal.
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = static_cast<std::uint8_t>(i * 7 + i / 40);
    return f;
}

} // namespace

TEST_F(FilesFixture, LoadImageAsksForAFileAndCancelClearsTheName)
{
    const std::string bmp = Path("picture.BMP");
    WriteBitmapFile(bmp, 16, 8, [](int x, int) { return x >= 4; });
    // The bitmap is placed at these coordinates, set before the load.
    dlg->Placement().m_strCoords = "30, 40";
    LoadImage(bmp);

    // Exactly one prompt: the file dialog, with no message before or after it.
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    const FileDialogRequest& asked = prompts.AskedSoFar()[0].file;
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.defaultExt, "bmp;bin;zel");
    EXPECT_EQ(asked.initialName, "");
    // Every kind the window reads, then pictures, documents, bitmaps and raw panel files.
    ASSERT_EQ(asked.filters.size(), 5u);
    EXPECT_EQ(asked.filters[0].description, "All supported files");
    EXPECT_EQ(asked.filters[2], (FileFilter{"ZEL Files (*.zel)", "*.zel"}));
    EXPECT_EQ(asked.filters[3], (FileFilter{"BMP Files (*.bmp)", "*.bmp"}));
    EXPECT_EQ(asked.filters[4], (FileFilter{"Raw panel files (*.bin)", "*.bin"}));

    // The bitmap is drawn at the coordinates (a transient layer: the canvas stays white) and
    // named in the caption.
    EXPECT_EQ(dlg->GetWindowText(), std::string(kPrefix) + "picture.BMP");
    // After the load the bitmap flag is 1, the placement mode is 4 (as the drop test also
    // expects), and "Images" is checked.
    EXPECT_EQ(dlg->Files().m_bBitmapLoaded, 1);
    EXPECT_EQ(dlg->Placement().Mode(), 4);
    EXPECT_TRUE(ImagesChecked());
    // The bitmap is 16 by 8 and black from x = 4, so at 30, 40 it is black for x 34..45 and y
    // 40..47. The scanned box runs two pixels past it on every side, so stray pixels just outside
    // it also fail.
    for (int y = 38; y < 50; ++y)
        for (int x = 28; x < 48; ++x)
            ASSERT_EQ(WindowBlack(*dlg, x, y), x >= 34 && x < 46 && y >= 40 && y < 48)
                << x << "," << y;
    // The canvas stays white: the bitmap is drawn over the window without changing the canvas
    // itself.
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), WhiteFrame()));

    // Cancelling the next choice takes the name out of the caption and keeps "Images".
    dlg->Files().OnClickedButtonLoadImage();
    EXPECT_EQ(dlg->GetWindowText(), kPrefix);
    EXPECT_TRUE(ImagesChecked());
    // After the cancel, the load CRC text reads "0x0".
    EXPECT_EQ(dlg->Files().m_strLoadCrc, "0x0");
}

TEST_F(FilesFixture, ADroppedBitmapIsDrawnAsIfLoadedWithTheButton)
{
    const std::string wide = Path("wide.bmp");
    const std::string tall = Path("tall.BMP");
    // Both bitmaps are all black. Pixel 19, 0 lies only inside the wide one and 0, 19 only inside
    // the tall one, so the two pixels tell which bitmap is shown.
    WriteBitmapFile(wide, 20, 4, [](int, int) { return true; });
    WriteBitmapFile(tall, 4, 20, [](int, int) { return true; });

    // Two paths dropped at once: only the first is loaded.
    dlg->Files().OnDropFiles({wide, tall});
    EXPECT_EQ(dlg->Files().m_strImagePath, wide); // the first file only
    EXPECT_EQ(dlg->GetWindowText(), std::string(kPrefix) + "wide.bmp");
    EXPECT_EQ(dlg->Files().m_bBitmapLoaded, 1);
    EXPECT_EQ(dlg->Placement().Mode(), 4);
    EXPECT_TRUE(WindowBlack(*dlg, 19, 0));
    EXPECT_FALSE(WindowBlack(*dlg, 0, 19));

    // A button load replaces the dropped picture, and a later drop replaces that one in turn.
    LoadImage(tall);
    EXPECT_TRUE(WindowBlack(*dlg, 0, 19));
    EXPECT_FALSE(WindowBlack(*dlg, 19, 0));
    dlg->Files().OnDropFiles({wide});
    EXPECT_TRUE(WindowBlack(*dlg, 19, 0));
    EXPECT_FALSE(WindowBlack(*dlg, 0, 19));
    EXPECT_EQ(dlg->GetWindowText(), std::string(kPrefix) + "wide.bmp");
}

TEST_F(FilesFixture, RawPanelFilesReplaceTheScreenUntilItIsErased)
{
    // Something drawn first, so the erase the load does can be seen in the screen count.
    DrawFilledRect({10, 10}, {50, 50});
    const std::string black = Path("black.bin");
    // The 10-byte header plus 24990 bytes gives 25000 in all. The same layout with one byte more
    // is refused in the bad-file test.
    WriteBytes(black, RawPanelBytes(25000 - 10, 0x55)); // the longest file taken
    LoadImage(black);
    PanelFrame allBlack{};
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), allBlack));
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), allBlack));
    EXPECT_EQ(dlg->Screens().Count(), 1); // the load erased the screen first
    EXPECT_EQ(dlg->Files().m_bShowPanelBitmap, 1);
    EXPECT_EQ(dlg->GetWindowText(), std::string(kPrefix) + "black.bin");
    // Later repaints keep it, until "Erase entire screen".
    dlg->RefreshWindow();
    dlg->RefreshWindow();
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), allBlack));
    dlg->Tools().OnClickedButtonDrawErase();
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), WhiteFrame()));

    // 9600 image bytes are the top half; dropped files load without erasing first.
    const std::string half = Path("half.bin");
    // 9600 image bytes after the 10-byte header. Rows 119 and 120 are checked because they sit on
    // either side of the halfway line; rows 0 and 239 are the first and last.
    WriteBytes(half, RawPanelBytes(9600, 0x55));
    dlg->Files().OnDropFiles({half});
    const PanelFrame shown = WindowBits(*dlg);
    for (int y : {0, 119, 120, 239}) EXPECT_EQ(FrameBlack(shown, 7, y), y < 120) << y;
    EXPECT_EQ(dlg->GetWindowText(), std::string(kPrefix) + "half.bin");
}

TEST_F(FilesFixture, ALargeDocumentAsksToReplaceOrCombine)
{
    // A whole-screen document with no segment, which is the kind of file that asks the question.
    const PanelFrame picture = Pattern();
    const std::string full = Path("full.zel");
    WriteBytes(full, WriteZelFile(picture, std::nullopt));

    // Replace: the screen is erased and the document waits in the panel bitmap.
    DrawFilledRect({10, 10}, {50, 50});
    {
        // The answer lives only inside this block, so its timer stops before the next step runs.
        const AnswerQuestion answer(IDC_BUTTON_REPLACE);
        LoadImage(full);
        EXPECT_EQ(answer.asked, 1);
        EXPECT_EQ(answer.caption, "Replace or Combine?");
    }
    EXPECT_EQ(dlg->Screens().Count(), 1);
    // One screen, stored white: the rectangle drawn before was erased.
    EXPECT_TRUE(SameFrame(StoredScreens(*dlg).back(), WhiteFrame()));
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 1);
    EXPECT_EQ(dlg->Placement().Coords(), "0, 0");
    PanelFrame panel{};
    // Reads the panel bitmap's bits to compare them with the document's picture.
    dlg->m_panelBitmap.GetBitmapBits(panel.size(), panel.data());
    EXPECT_TRUE(SameFrame(panel, picture));
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), picture)); // placed at 0, 0 over a white screen
    EXPECT_EQ(dlg->Files().m_strLoadCrc,
              "0x8B"); // CRC-8 of the pattern, worked out beside the test
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_LOAD_CRC), dlg->Files().m_strLoadCrc);
    EXPECT_EQ(dlg->GetWindowText(), std::string(kPrefix) + "full.zel");
    EXPECT_TRUE(ImagesChecked());
    // Erased so the combine part starts from a clean screen.
    dlg->Tools().OnClickedButtonDrawErase();

    // Combine: what the screen shows is stored before the document arrives.
    DrawFilledRect({10, 10}, {50, 50});
    // Kept before the load, to show that Combine stores the screen as it was as one new entry.
    const PanelFrame before = CanvasBits(*dlg);
    const int count = dlg->Screens().Count();
    {
        const AnswerQuestion answer(IDC_BUTTON_COMBINE);
        LoadImage(full);
        EXPECT_EQ(answer.asked, 1);
    }
    EXPECT_EQ(dlg->Screens().Count(), count + 1);
    EXPECT_TRUE(SameFrame(StoredScreens(*dlg).back(), before));
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 1);

    // Cancel (here Esc): nothing loaded, the caption stays.
    dlg->Screens().OnClickedButtonCommit();
    const std::string caption = dlg->GetWindowText();
    const std::vector<PanelFrame> screens = StoredScreens(*dlg);
    dlg->m_panelBitmap.SetBitmapBits(kPanelFrameBytes, WhiteFrame().data());
    {
        const AnswerQuestion answer(AnswerQuestion::kEscape);
        LoadImage(full);
        EXPECT_EQ(answer.asked, 1);
    }
    EXPECT_EQ(dlg->GetWindowText(), caption);
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 0);
    // Compares the whole list of stored screens, entry 0 included.
    EXPECT_TRUE(StoredScreens(*dlg) == screens);
    dlg->m_panelBitmap.GetBitmapBits(panel.size(), panel.data());
    EXPECT_TRUE(SameFrame(panel, WhiteFrame()));
}

TEST_F(FilesFixture, ASegmentDocumentIsPlacedAtItsSavedPositionWithoutAQuestion)
{
    const PanelFrame picture = Pattern();
    const std::string icon = Path("icon.zel");
    WriteBytes(icon, WriteZelFile(picture, ZelSegment{40, 8, 32, 32}));
    // IDCANCEL would be pressed if the question were shown; asked stays 0 because a segment
    // document never shows it.
    const AnswerQuestion answer(IDCANCEL);
    LoadImage(icon);
    EXPECT_EQ(answer.asked, 0);
    EXPECT_TRUE(ImagesChecked());
    EXPECT_EQ(dlg->Placement().Coords(), "40, 8");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_COORDS), "40, 8");
    EXPECT_EQ(dlg->Files().m_strLoadedOrigin, "40, 8");
    EXPECT_EQ(dlg->Files().m_nLoadedWidth, 32);
    EXPECT_EQ(dlg->Files().m_nLoadedHeight, 32);
    EXPECT_EQ(dlg->GetWindowText(), std::string(kPrefix) + "icon.zel");
    // The window shows the square where it was saved from.
    const PanelFrame shown = WindowBits(*dlg);
    // Checks every pixel of the canvas: black only inside the 32 by 32 square at 40, 8, and only
    // where the pattern itself is black there. This shows the segment holds the pixels of that
    // area and is placed back at its saved position, not at 0, 0.
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const bool inside = x >= 40 && x < 72 && y >= 8 && y < 40;
            ASSERT_EQ(FrameBlack(shown, x, y), inside && FrameBlack(picture, x, y))
                << x << "," << y;
        }
}

TEST_F(FilesFixture, SaveImageConfirmsWhatItSavesAndWritesTheDocument)
{
    DrawFilledRect({10, 10}, {50, 50});
    const PanelFrame canvas = CanvasBits(*dlg);
    const std::string full = Path("full.zel");
    prompts.QueueFile(full);
    dlg->Files().OnClickedButtonSaveImage();

    // Two prompts in order: the OK/Cancel confirmation, then the save dialog.
    ASSERT_EQ(prompts.AskedSoFar().size(), 2u);
    EXPECT_EQ(prompts.AskedSoFar()[0].text, "Saving Full Screen File");
    EXPECT_EQ(prompts.AskedSoFar()[0].type, MB_OKCANCEL);
    const FileDialogRequest& asked = prompts.AskedSoFar()[1].file;
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.title, "Save as zel file");
    EXPECT_EQ(asked.defaultExt, "zel");
    // Documents first; the canvas can also go out as a one-bit picture.
    EXPECT_EQ(asked.filters, (std::vector<FileFilter>{{"ZEL Files(*.zel)", "*.zel"},
                                                      {"PNG pictures (*.png)", "*.png"},
                                                      {"PBM pictures (*.pbm)", "*.pbm"}}));
    EXPECT_EQ(ReadBytes(full), WriteZelFile(canvas, std::nullopt));
    // After the save, no drawing tool is chosen (-1).
    EXPECT_EQ(dlg->Tools().Tool(), -1);

    // With the zoom segment active, the segment is saved and its location named.
    dlg->Zoom().m_strZoomCoords = "40, 8";
    // Pushes the zoom coordinates set just above into the dialog before "Activate Zoom" runs, so
    // activation uses 40, 8.
    dlg->UpdateData(false);
    dlg->Zoom().OnClickedButtonActivateZoom();
    ASSERT_EQ(dlg->Zoom().m_bZoomActive, 1);
    prompts.Clear();
    const std::string icon = Path("icon.zel");
    prompts.QueueFile(icon);
    dlg->Files().OnClickedButtonSaveImage();
    ASSERT_FALSE(prompts.AskedSoFar().empty());
    EXPECT_EQ(prompts.AskedSoFar()[0].text, "Saving Icon File (from location 40, 8)");
    const Bytes segment = ReadBytes(icon);
    // A 32 by 32 segment at one bit per pixel takes 1024 / 8 = 128 bytes; with the 10-byte header
    // that makes 138.
    ASSERT_EQ(segment.size(), 138u);
    EXPECT_EQ(segment, WriteZelFile(canvas, ZelSegment{40, 8, 32, 32}));

    // Cancelling the confirmation writes nothing and shows no file dialog.
    prompts.Clear();
    // The confirmation is answered with Cancel. The queued file must go unused: only one prompt is
    // recorded, and no file appears.
    prompts.QueueMessageResult(IDCANCEL);
    prompts.QueueFile(Path("never.zel"));
    dlg->Files().OnClickedButtonSaveImage();
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("never.zel"))));
}

TEST_F(FilesFixture, ASaveThatCannotCompleteKeepsTheOldDocumentAndSaysSo)
{
    DrawFilledRect({10, 10}, {50, 50});
    const std::string path = Path("keep.zel");
    const Bytes old = WriteZelFile(WhiteFrame(), std::nullopt);
    WriteBytes(path, old);

    {
        // A full disk, as a limit on the size of written files.
        rlimit saved{};
        // The current limit is kept for restoring. SIGXFSZ is ignored so that a write past the
        // limit fails instead of ending the test process.
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 1000;
        // 1000 bytes is smaller than the document being written, so the write stops partway.
        setrlimit(RLIMIT_FSIZE, &limited);
        prompts.QueueFile(path);
        dlg->Files().OnClickedButtonSaveImage();
        // The limit and signal handling are restored right after the save, before any assertion
        // can end the test.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    // The old document's bytes must be intact, so the target may not be cut short by the failed
    // save.
    EXPECT_EQ(ReadBytes(path), old);
    // The confirmation first, then the error, which must begin with "Could not save keep.zel.".
    ASSERT_EQ(prompts.MessagesSoFar().size(), 2u);
    EXPECT_EQ(prompts.MessagesSoFar()[1].rfind("Could not save keep.zel.", 0), 0u)
        << prompts.MessagesSoFar()[1];

    {
        // A folder the user may not write to.
        const std::string folder = files.path().toStdString();
        // The folder is made read-only, so the save cannot create or replace files in it.
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const PermissionsApply permissions;
        prompts.Clear();
        prompts.QueueFile(path);
        dlg->Files().OnClickedButtonSaveImage();
        // Write access is given back so the temporary folder can be removed.
        chmod(folder.c_str(), 0755);
    }
    EXPECT_EQ(ReadBytes(path), old);
    ASSERT_EQ(prompts.MessagesSoFar().size(), 2u);
    EXPECT_NE(prompts.MessagesSoFar()[1].find("Could not save"), std::string::npos);
}

TEST_F(FilesFixture, BadFilesNeverTouchTheCanvasOrTheHistory)
{
    // Two rectangles give the history real entries, which any change would show.
    DrawFilledRect({10, 10}, {50, 50});
    DrawFilledRect({100, 60}, {140, 90});
    const PanelFrame canvas = CanvasBits(*dlg);
    const std::vector<PanelFrame> screens = StoredScreens(*dlg);

    // Starts from a valid 32 by 32 segment document, then sets byte 1 to length and bytes 6 to 9
    // to right and bottom as little-endian 16-bit values, then cuts or pads the bytes after the
    // 10-byte header to body. For example, right = 320 writes 0x40, then 0x01.
    const auto zel = [](std::uint8_t length, int right, int bottom, std::size_t body) {
        Bytes b = WriteZelFile(WhiteFrame(), ZelSegment{0, 0, 32, 32});
        b[1] = length;
        b[6] = static_cast<std::uint8_t>(right & 0xFF);
        b[7] = static_cast<std::uint8_t>(right >> 8);
        b[8] = static_cast<std::uint8_t>(bottom & 0xFF);
        b[9] = static_cast<std::uint8_t>(bottom >> 8);
        b.resize(10 + body, 0x00);
        return b;
    };
    // A 320 by 240 document padded to 25001 bytes, one more than the longest raw file taken.
    Bytes oversizedZel = zel(10, 320, 240, 9600);
    oversizedZel.resize(25001, 0);
    // The segment's type byte is set to ZEL_TYPE_WIRE, over an odd 255-byte body.
    Bytes oddWire = zel(10, 32, 32, 255);
    oddWire[0] = ZEL_TYPE_WIRE;
    Bytes offsetPastEnd = RawPanelBytes(0, 0);
    // The offset in byte 1 points at 40, but the file is only 10 bytes long.
    offsetPastEnd[1] = 40;

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool message; // "Bad bin file format"
    };
    // Most cases are refused with "Bad bin file format". The huge, odd and non-bitmap files are
    // refused with no message.
    const Case cases[] = {
        {"empty.zel", {}, true},
        {"truncated.zel", {0x02, 0x0A, 0x00, 0x00}, true},
        {"oversized.zel", oversizedZel, true},
        {"length0.zel", zel(0, 32, 32, 128), true},
        {"length9.zel", zel(9, 32, 32, 128), true},
        {"length13.zel", zel(13, 32, 32, 128), true},
        {"length255.zel", zel(255, 32, 32, 128), true},
        {"huge.zel", zel(10, 65535, 65535, 200), false},
        {"odd.zel", oddWire, false},
        {"empty.bin", {}, true},
        {"one.bin", {0x00}, true},
        {"offset.bin", offsetPastEnd, true},
        {"oversized.bin", RawPanelBytes(25001 - 10, 0x55), true},
        {"notabitmap.bmp", {'h', 'e', 'l', 'l', 'o'}, false},
    };
    // Entry 0 of the history is the canvas as the latest repaint found it; the screens
    // stored after it are the history proper.
    const auto unchanged = [&](const char* what) {
        EXPECT_TRUE(SameFrame(CanvasBits(*dlg), canvas)) << what;
        const std::vector<PanelFrame> now = StoredScreens(*dlg);
        ASSERT_EQ(now.size(), screens.size()) << what;
        EXPECT_TRUE(std::equal(now.begin() + 1, now.end(), screens.begin() + 1)) << what;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        WriteBytes(path, c.bytes);
        // Each file is tried through "Load Image" and through a drop, since the two paths differ.
        for (bool drop : {false, true}) {
            prompts.Clear();
            // Esc would cancel the question; asked must stay 0, because no bad file reaches it.
            const AnswerQuestion answer(AnswerQuestion::kEscape);
            if (drop)
                dlg->Files().OnDropFiles({path});
            else
                LoadImage(path);
            EXPECT_EQ(answer.asked, 0);
            const std::vector<std::string> messages = prompts.MessagesSoFar();
            EXPECT_EQ(messages, c.message ? std::vector<std::string>{"Bad bin file format"}
                                          : std::vector<std::string>{});
            unchanged(c.name);
            // Checked again after a repaint, so nothing a bad file left behind can surface later.
            dlg->RefreshWindow();
            unchanged(c.name);
        }
        // These flags are reset between cases, so one case cannot carry state into the next.
        dlg->Files().m_bSegmentLoaded = 0;
        dlg->Files().m_bBitmapLoaded = 0;
    }

    // A folder and a file that may not be read: nothing happens, nothing is said.
    ASSERT_EQ(mkdir(Path("folder.zel").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(Path("folder.bin").c_str(), 0755), 0);
    WriteBytes(Path("locked.zel"), WriteZelFile(WhiteFrame(), std::nullopt));
    WriteBytes(Path("locked.bin"), RawPanelBytes(19200, 0x55));
    ASSERT_EQ(chmod(Path("locked.zel").c_str(), 0), 0);
    ASSERT_EQ(chmod(Path("locked.bin").c_str(), 0), 0);
    const PermissionsApply permissions;
    for (const char* name : {"folder.zel", "folder.bin", "locked.zel", "locked.bin", "gone.zel"}) {
        SCOPED_TRACE(name);
        prompts.Clear();
        // Replace would load the file if the question showed; asked must stay 0.
        const AnswerQuestion answer(IDC_BUTTON_REPLACE);
        // Each name is tried with the button and then dropped, within the same answer's life.
        LoadImage(Path(name));
        dlg->Files().OnDropFiles({Path(name)});
        EXPECT_EQ(answer.asked, 0);
        EXPECT_TRUE(prompts.MessagesSoFar().empty());
        unchanged(name);
    }
}
