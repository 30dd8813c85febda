// Drawing while a loaded document, bitmap file, imported picture or fetched icon waits to be
// placed: the item is stored as a screen of its own before the figure, so that both stay on
// the canvas and Ctrl+Z takes the figure off first, then the item.
#include "window/panel/FilesFixture.h"
#include "window/shell/BoardWindowFixture.h"
#include "window/shell/CanvasChecks.h"

#include "drawing/Rectangle.h"
#include "drawing/ZelFile.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/shell/CanvasWidget.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QTimer>

namespace {

// A picture with black and white parts, so that its place on the canvas can be told.
PanelFrame Checkers()
{
    // Each pixel is one bit, eight to a byte, with the leftmost pixel in the top bit. Clearing a
    // bit turns a white pixel black, which gives 4 x 4 squares: at (9, 0), 9/4 + 0/4 = 2 is even,
    // so bit 0x80 >> 1 of byte 1 in row 0 is cleared, while (5, 2) gives 1 and stays white.
    PanelFrame f = WhiteFrame();
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if ((x / 4 + y / 4) % 2 == 0)
                f[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
                    static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    return f;
}

class DrawOverWaitingItem : public BoardWindowFixture
{
protected:
    void SetUp() override
    {
        BoardWindowFixture::SetUp();
        ASSERT_TRUE(m_files.isValid());
        const PanelFrame checkers = Checkers();
        segment = Path("segment.zel");
        // The same checkers are written twice, once with a segment and once with none, so that
        // BringIn can cover both document cases.
        WriteBytes(segment, WriteZelFile(checkers, ZelSegment{40, 8, 32, 32}));
        full = Path("full.zel");
        WriteBytes(full, WriteZelFile(checkers, std::nullopt));
        bitmap = Path("mark.bmp");
        WriteBitmapFile(bitmap, 24, 16, [](int x, int y) { return (x + y) % 3 == 0; });
        png = Path("logo.png");
        // A white 64 x 48 picture with a black block 22 pixels wide and 32 high, from (8, 8) to
        // (29, 39).
        QImage logo(64, 48, QImage::Format_RGB32);
        logo.fill(Qt::white);
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 30; ++x) logo.setPixel(x, y, 0xFF000000u);
        ASSERT_TRUE(logo.save(QString::fromStdString(png), "PNG"));
        std::vector<std::uint8_t> icon{0x02, 0x0A, 100, 0, 60, 0, 132, 0, 92, 0};
        for (int r = 0; r < 32; ++r) icon.insert(icon.end(), 4, r % 2 ? 0x0F : 0xF0);
        // Stored as icon 4, which the fetched-icon case asks for by that number.
        board.Memory().icons[4].file = icon;
    }

    std::string Path(const char* name) const { return m_files.filePath(name).toStdString(); }

    void LoadImage(const std::string& path)
    {
        prompts.QueueFile(path);
        Click(IDC_BUTTON_LOAD_IMAGE);
    }

    // "Load Image" of a picture, accepted in "Import Picture" as it is offered.
    void ImportPicture(const std::string& path)
    {
        bool accepted = false;
        // LoadImage blocks inside the modal dialog, so the click is queued beforehand and runs
        // once that dialog's event loop spins.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ImportPictureDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            // This is set only if both asserts above passed, because an ASSERT returns from the
            // lambda.
            accepted = true;
        });
        LoadImage(path);
        // This fails if no Import Picture dialog came up to be accepted.
        EXPECT_TRUE(accepted);
    }

    void DragOnCanvas(QPoint from, QPoint to) const
    {
        QWidget* canvas = dlg->Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        // A move to the midpoint before the end gives the tool a real drag rather than a jump.
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    }

    void CtrlZ() const
    {
        // Ctrl+Z is sent with focus in the barcode text box, and the test expects it to take
        // screens off the canvas even from there.
        QWidget* box = Edit(IDC_EDIT_BARCODE_TEXT);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    }

    std::string segment, full, bitmap, png;

private:
    QTemporaryDir m_files;
};

enum class Item
{
    SegmentDocument,
    FullDocumentCombinedWithTheScreen,
    BitmapFile,
    ImportedPicture,
    FetchedIcon,
};

class DrawOverEachItem : public DrawOverWaitingItem, public ::testing::WithParamInterface<Item>
{
protected:
    // Brings the item in as the user does.
    void BringIn(Item item)
    {
        switch (item) {
        case Item::SegmentDocument:
            LoadImage(segment);
            break;
        case Item::FullDocumentCombinedWithTheScreen: {
            // This answers the combine question the full document raises, and the check below
            // makes sure it was asked exactly once.
            const AnswerQuestion answer(IDC_BUTTON_COMBINE);
            LoadImage(full);
            EXPECT_EQ(answer.asked, 1);
            break;
        }
        case Item::BitmapFile:
            LoadImage(bitmap);
            // The bitmap case also types a place for the waiting bitmap.
            Type(IDC_EDIT_COORDS, "150, 100");
            break;
        case Item::ImportedPicture:
            ImportPicture(png);
            break;
        case Item::FetchedIcon:
            Type(IDC_EDIT_ICON_NUMBER, "4");
            Click(IDC_BUTTON_GET_TARGET_ICON);
            break;
        }
    }
};

} // namespace

TEST_P(DrawOverEachItem, IsStoredBeforeTheFigureAndCtrlZTakesThemOffInTurn)
{
    // Something drawn first, which must come back once the item is taken off again.
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    DragOnCanvas({280, 20}, {300, 40});
    // The canvas with only the filled rectangle; after both undos the canvas must match this
    // again.
    const PanelFrame before = WindowBits(*dlg);

    BringIn(GetParam());
    const PanelFrame withItem = WindowBits(*dlg);
    ASSERT_FALSE(SameFrame(withItem, before)) << "the item is shown";
    // The screen count while the item still waits, before any figure is drawn.
    const int count = dlg->ScreenCount();

    Click(IDC_BUTTON_DRAW_OPEN_RECT);
    DragOnCanvas({190, 150}, {260, 200});

    // The expected frame is the item's frame with a black outline of width 2 drawn from (190, 150)
    // to (260, 200).
    EXPECT_TRUE(SameFrame(WindowBits(*dlg),
                          FrameWith(CRectangle(190, 150, 260, 200, RGB(0, 0, 0), 2), withItem)))
        << "the item and the rectangle";
    // Drawing adds two screens: the waiting item stored on its own, then the rectangle.
    EXPECT_EQ(dlg->ScreenCount(), count + 2);
    CtrlZ();
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), withItem)) << "the rectangle is off, the item stays";
    CtrlZ();
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), before)) << "then the item is off";
    // No message may have been shown along the way.
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
}

std::string ItemName(const ::testing::TestParamInfo<Item>& info)
{
    const char* const names[] = {"segment_document", "full_document", "bitmap_file",
                                 "imported_picture", "fetched_icon"};
    // The names are indexed by the Item value, so their order must follow the enum's.
    return names[static_cast<int>(info.param)];
}

// One test instance for each Item value, named by ItemName.
INSTANTIATE_TEST_SUITE_P(Window, DrawOverEachItem,
                         ::testing::Values(Item::SegmentDocument,
                                           Item::FullDocumentCombinedWithTheScreen,
                                           Item::BitmapFile, Item::ImportedPicture,
                                           Item::FetchedIcon),
                         ItemName);
