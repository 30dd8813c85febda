// Placing by hand on the canvas: a press on the placed item takes it and a drag carries it,
// the coordinates box following; the arrow keys move it by one pixel or ten; Enter commits.
#include "window/barcode/PlacementFixture.h"

#include "drawing/FilledRectangle.h"
#include "window/shell/CanvasWidget.h"

#include <QTest>

namespace {

class PlacementDrag : public PlacementFixture
{
protected:
    QWidget* CanvasWidgetOf() const { return dlg->Canvas(); }
    void Press(QPoint at) const
    {
        QTest::mousePress(CanvasWidgetOf(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void MoveTo(QPointF at) const
    {
        QMouseEvent move(QEvent::MouseMove, at, CanvasWidgetOf()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(CanvasWidgetOf(), &move);
    }
    // A press or release where a high-resolution pointer puts it, between whole pixels.
    void Send(QEvent::Type type, QPointF at, Qt::MouseButtons held) const
    {
        QMouseEvent event(type, at, CanvasWidgetOf()->mapToGlobal(at), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(CanvasWidgetOf(), &event);
    }
    void Release(QPoint at) const
    {
        QTest::mouseRelease(CanvasWidgetOf(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

} // namespace

TEST_F(PlacementDrag, AQrSymbolDraggedToANewPlaceIsCommittedThere)
{
    Click(IDC_RADIO_QRCODE);
    Type("Hi");
    ASSERT_EQ(CoordsBox(), "118, 154"); // 21 modules, moved up to end at row 238
    const int screens = dlg->ScreenCount();

    // Taken at its top-left module and carried in steps to (200, 100).
    Press({118, 154});
    for (QPoint at : {QPoint(140, 140), QPoint(170, 120), QPoint(200, 100)}) MoveTo(at);
    EXPECT_EQ(CoordsBox(), "200, 100");
    Release({200, 100});
    EXPECT_EQ(dlg->ScreenCount(), screens) << "a drag places, it does not commit";
    EXPECT_EQ(Ink(Shown()), (Rect{200, 100, 284, 184}));

    Click(IDC_BUTTON_COMMIT);
    ASSERT_EQ(dlg->ScreenCount(), screens + 1);
    EXPECT_EQ(Ink(Newest()), (Rect{200, 100, 284, 184}));
    const ReadResult read = Read(Newest(), ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.bytes, "Hi");
}

TEST_F(PlacementDrag, TheItemKeepsItsGripAndTheRulesKeepItOnTheCanvas)
{
    Click(IDC_RADIO_QRCODE);
    Type("Hi");
    // Taken in its middle, dragged far right: it stops at the edge and the box says so.
    Press({160, 196});
    MoveTo({180, 196});
    EXPECT_EQ(CoordsBox(), "138, 154");
    MoveTo({400, 196});
    EXPECT_EQ(CoordsBox(), "235, 154");
    EXPECT_EQ(Ink(Shown()), (Rect{235, 154, 319, 238}));
    Release({400, 196});
}

TEST_F(PlacementDrag, PositionsBetweenPixelsTakeThePixelTheyLieIn)
{
    Click(IDC_RADIO_QRCODE);
    Type("Hi");
    ASSERT_EQ(CoordsBox(), "118, 154");
    // In the symbol's top-left module, then carried to just short of (201, 101).
    Send(QEvent::MouseButtonPress, {118.2, 154.4}, Qt::LeftButton);
    MoveTo({160.5, 130.25});
    MoveTo({200.75, 100.9});
    EXPECT_EQ(CoordsBox(), "200, 100");
    Send(QEvent::MouseButtonRelease, {200.75, 100.9}, Qt::NoButton);
    EXPECT_EQ(Ink(Shown()), (Rect{200, 100, 284, 184}));
}

TEST_F(PlacementDrag, OutsideTheItemTheToolsKeepThePress)
{
    Click(IDC_BUTTON_DRAW_FILLED_RECT); // chosen before the mode
    Click(IDC_RADIO_TEXT);
    Type("AB");
    const int screens = dlg->ScreenCount();
    Press({100, 100});
    MoveTo({120, 110});
    Release({120, 110});
    EXPECT_EQ(CoordsBox(), "0, 0");
    EXPECT_EQ(dlg->ScreenCount(), screens + 1) << "the rectangle was drawn";
    EXPECT_TRUE(Black(Newest(), 110, 105));
}

TEST_F(PlacementDrag, ArrowKeysMoveThePlacedItemAndEnterCommitsIt)
{
    Click(IDC_RADIO_ITOF);
    Type("1234");
    ASSERT_EQ(CoordsBox(), "118, 175");
    // A click on the canvas gives it the keyboard (here beside the strip, with no tool).
    QTest::mouseClick(CanvasWidgetOf(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(CanvasWidgetOf()->hasFocus());
    QTest::keyClick(CanvasWidgetOf(), Qt::Key_Right);
    EXPECT_EQ(CoordsBox(), "119, 175");
    QTest::keyClick(CanvasWidgetOf(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(CoordsBox(), "109, 175");
    QTest::keyClick(CanvasWidgetOf(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(CanvasWidgetOf(), Qt::Key_Up);
    EXPECT_EQ(CoordsBox(), "109, 164");
    // The rules hold as for typed coordinates: y stops at 218.
    for (int i = 0; i < 8; ++i) QTest::keyClick(CanvasWidgetOf(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(CoordsBox(), "109, 218");

    const int screens = dlg->ScreenCount();
    QTest::keyClick(CanvasWidgetOf(), Qt::Key_Return);
    ASSERT_EQ(dlg->ScreenCount(), screens + 1);
    EXPECT_EQ(Ink(Newest()).top, 218);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_BARCODE_TEXT), "") << "Commit empties the text";
}

TEST_F(PlacementDrag, ALoadedDocumentIsDraggedInImagesMode)
{
    // A 32 x 32 black segment waiting at (40, 8).
    PanelFrame image{};
    image.fill(0xFF);
    for (int row = 0; row < 32; ++row)
        for (int b = 0; b < 4; ++b) image[row * 40 + b] = 0x00;
    dlg->m_panelBitmap.SetBitmapBits(image.size(), image.data());
    dlg->Files().m_nLoadedWidth = 32;
    dlg->Files().m_nLoadedHeight = 32;
    dlg->Files().m_bSegmentLoaded = 1;
    dlg->Placement().m_nMode = kModeImages;
    dlg->Placement().m_strCoords = "40, 8";
    dlg->UpdateData(false);
    dlg->RedrawWindow();
    ASSERT_EQ(Ink(Shown()), (Rect{40, 8, 72, 40}));

    Press({50, 20});
    MoveTo({150, 120});
    Release({150, 120});
    EXPECT_EQ(CoordsBox(), "140, 108");
    EXPECT_EQ(Ink(Shown()), (Rect{140, 108, 172, 140}));
}
