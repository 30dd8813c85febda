// The canvas at 2x to 4x and "Fit to window", driven as the user drives it: the pointer's panel
// pixel at fractional positions, the controls' places, the grid, and the scale kept for the next
// window.
#include "window/shell/CanvasChecks.h"
#include "window/shell/DialogFixture.h"

#include "platform/ui/DialogTemplate.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "window/shell/CanvasWidget.h"
#include "window/shell/StatusStrip.h"

#include <QAction>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QScreen>

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A drag with the left button as a hand makes it, in steps, at fractional positions.
void DragOnCanvas(CQuillonDlg& dlg, QPointF from, QPointF to)
{
    QWidget* canvas = dlg.Canvas();
    SendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        SendMouse(canvas, QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton,
                  Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void ChooseScale(CQuillonDlg& dlg, const char* name)
{
    QAction* action = dlg.MenuAction(QStringLiteral("View"), QString::fromUtf8(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
}

} // namespace

TEST_F(DialogFixture, AtThreeTimesADraggedRectangleLandsOnThePixelsUnderThePointer)
{
    ChooseScale(*dlg, "3x");
    ASSERT_EQ(dlg->CanvasFactor(), 3);
    ASSERT_EQ(dlg->Canvas()->size(), QSize(960, 720));
    qobject_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_BUTTON_DRAW_FILLED_RECT))->click();
    // (31.9, 46.0) is in pixel (10, 15); (152.99, 119.5) in pixel (50, 39): the last third of
    // a block still belongs to it, never to the next.
    DragOnCanvas(*dlg, {31.9, 46.0}, {152.99, 119.5});
    const std::vector<PanelFrame> scaled = StoredScreens(*dlg);

    // The same drag told to the handlers in panel pixels, at 1x.
    ChooseScale(*dlg, "1x");
    dlg->OnEditUndo();
    Drag(*dlg, {10, 15}, {50, 39});
    ASSERT_EQ(scaled.size(), 2u);
    EXPECT_TRUE(SameFrame(scaled.back(), StoredScreens(*dlg).back()));
    EXPECT_TRUE(FrameBlack(scaled.back(), 10, 15));
    EXPECT_FALSE(FrameBlack(scaled.back(), 9, 15));
    EXPECT_FALSE(FrameBlack(scaled.back(), 10, 14));
}

TEST_F(DialogFixture, AtThreeTimesAToggledPixelIsThePixelUnderThePointer)
{
    ChooseScale(*dlg, "3x");
    qobject_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_BUTTON_DRAW_PIXEL_TOGGLER))->click();
    struct Case
    {
        QPointF at;
        Point pixel;
    };
    const Case cases[] = {
        {{302.7, 150.2}, {100, 50}},
        {{299.99, 149.99}, {99, 49}},
        {{0.4, 0.4}, {0, 0}},
        {{959.5, 719.9}, {319, 239}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixel.x) + ", " + std::to_string(c.pixel.y));
        const PanelFrame before = CanvasBits(*dlg);
        SendMouse(dlg->Canvas(), QEvent::MouseButtonPress, c.at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(dlg->Canvas(), QEvent::MouseButtonRelease, c.at, Qt::LeftButton, Qt::NoButton);
        PanelFrame expected = before;
        expected[static_cast<std::size_t>(c.pixel.y) * 40 + c.pixel.x / 8] ^=
            static_cast<std::uint8_t>(0x80 >> (c.pixel.x % 8));
        EXPECT_TRUE(SameFrame(CanvasBits(*dlg), expected));
    }
    // The strip names the pixel under the pointer too.
    SendMouse(dlg->Canvas(), QEvent::MouseMove, {302.7, 150.2}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dlg->Strip()->PointerText(), "x 100, y 50");
}

TEST_F(DialogFixture, ControlsMoveRightAndDownByWhatTheCanvasGrew)
{
    const DialogTemplate& main = *FindDialogTemplate(IDD_QUILLON_DIALOG);
    const auto placeAt1x = [&](int id) {
        const ControlTemplate& c = *FindControlTemplate(main, id);
        return QPoint(DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y));
    };
    // The column beside the canvas moves right, down to its last button below the canvas's
    // edge; the rows of the placement area and below move down whole, their right ends too.
    struct Moves
    {
        int id;
        bool right;
        bool down;
    };
    const Moves moves[] = {
        {IDC_BUTTON_LOAD_IMAGE, true, false},  {IDC_BUTTON_PING_TARGET, true, false},
        {IDC_BUTTON_LOCAL_UPDATE, true, false}, {IDC_EDIT_BARCODE_TEXT, false, true},
        {IDC_EDIT_COORDS, false, true},         {IDC_BUTTON_COMMIT, false, true},
        {IDC_EDIT_VCOM, false, true},           {IDC_BUTTON_BACKLIGHT, false, true},
        {IDC_BUTTON_ICON_OFF, false, true},     {IDC_BUTTON_SYMBOL_OPTIONS, false, true},
    };
    QWidget* select = dlg->GetDlgItem(IDC_BUTTON_SELECT);
    ASSERT_NE(select, nullptr);
    const QPoint selectAt1x = select->pos();
    const QSize clientAt1x = dlg->ClientArea()->size();
    for (int factor : {4, 2, 1}) {
        SCOPED_TRACE(factor);
        ChooseScale(*dlg, (std::to_string(factor) + "x").c_str());
        const QRect canvas = dlg->Canvas()->geometry();
        EXPECT_EQ(canvas, QRect(0, 0, 320 * factor, 240 * factor));
        const QPoint grew(320 * (factor - 1), 240 * (factor - 1));
        for (const Moves& m : moves) {
            const QPoint at1x = placeAt1x(m.id);
            const QPoint moved(at1x.x() + (m.right ? grew.x() : 0),
                               at1x.y() + (m.down ? grew.y() : 0));
            EXPECT_EQ(dlg->GetDlgItem(m.id)->pos(), moved) << m.id;
        }
        // A row stays a row: the backlight button beside the VCOM box, Local Update under
        // Global Update; the Select tool's button under the tool column.
        EXPECT_EQ(dlg->GetDlgItem(IDC_BUTTON_BACKLIGHT)->y() - dlg->GetDlgItem(IDC_EDIT_VCOM)->y(),
                  placeAt1x(IDC_BUTTON_BACKLIGHT).y() - placeAt1x(IDC_EDIT_VCOM).y());
        EXPECT_EQ(dlg->GetDlgItem(IDC_BUTTON_LOCAL_UPDATE)->x(),
                  dlg->GetDlgItem(IDC_BUTTON_GLOBAL_UPDATE)->x());
        EXPECT_EQ(select->pos(), selectAt1x + QPoint(grew.x(), 0));
        EXPECT_EQ(select->x(), dlg->GetDlgItem(IDC_BUTTON_DRAW_ERASE)->x());
        // Nothing lies on the canvas, and the window holds everything.
        const QList<QWidget*> shown = [&] {
            QList<QWidget*> list;
            for (QWidget* w : dlg->ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w != dlg->Canvas() && !w->isHidden()) list.append(w);
            return list;
        }();
        for (QWidget* w : shown) {
            EXPECT_FALSE(w->geometry().intersects(canvas)) << w->metaObject()->className();
            EXPECT_TRUE(QRect(QPoint(0, 0), dlg->ClientArea()->size()).contains(w->geometry()))
                << w->metaObject()->className();
        }
        EXPECT_EQ(dlg->ClientArea()->size(), clientAt1x + QSize(grew.x(), grew.y()));
    }
}

TEST_F(DialogFixture, ScaleKeysStepThroughTheScalesAndTheNextWindowKeepsTheScale)
{
    QWidget* button = dlg->GetDlgItem(IDC_BUTTON_PING_TARGET);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(dlg->CanvasFactor(), 2);
    QTest::keyClick(button, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(dlg->CanvasFactor(), 3);
    QTest::keyClick(button, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(dlg->CanvasFactor(), 2);
    // In a text box too.
    Edit(IDC_EDIT_BARCODE_TEXT)->setFocus();
    QTest::keyClick(Edit(IDC_EDIT_BARCODE_TEXT), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(dlg->CanvasFactor(), 1);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_BARCODE_TEXT), "");
    QTest::keyClick(button, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(dlg->CanvasFactor(), 3);

    // A new window comes back at 3x.
    dlg.reset();
    CQuillonDlg next(Services());
    ASSERT_NO_FATAL_FAILURE(CreateAndShow(next));
    EXPECT_EQ(next.CanvasFactor(), 3);
    EXPECT_EQ(next.Canvas()->size(), QSize(960, 720));
    EXPECT_TRUE(next.MenuAction(QStringLiteral("View"), QStringLiteral("3x"))->isChecked());
}

TEST_F(DialogFixture, TheGridIsTheViewsAloneAndBlocksAreNeverSmoothed)
{
    dlg->Tools().OnClickedButtonDrawFilledRect();
    Drag(*dlg, {10, 10}, {20, 14});
    dlg->RedrawWindow();
    const PanelFrame shownAt1x = WindowBits(*dlg);
    for (int factor : {3, 4}) {
        SCOPED_TRACE(factor);
        ChooseScale(*dlg, (std::to_string(factor) + "x").c_str());
        dlg->RedrawWindow();
        EXPECT_TRUE(SameFrame(WindowBits(*dlg), shownAt1x));
        EXPECT_TRUE(SameFrame(CanvasBits(*dlg), shownAt1x));
        const QImage shown = dlg->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(320, 240) * factor * shown.devicePixelRatio());
        const int s = factor * static_cast<int>(shown.devicePixelRatio());
        // Inside a block, one colour: the panel pixel's. A grid line on the block's first row
        // and column from 4x.
        for (Point p : {Point{10, 10}, Point{9, 10}, Point{20, 14}, Point{21, 15}}) {
            const QRgb ink = FrameBlack(shownAt1x, p.x, p.y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            for (int y = 1; y < s; ++y)
                for (int x = 1; x < s; ++x)
                    EXPECT_EQ(shown.pixel(p.x * s + x, p.y * s + y), ink) << p.x << ", " << p.y;
            const bool grid = shown.pixel(p.x * s, p.y * s + 1) != ink;
            EXPECT_EQ(grid, factor >= 4);
        }
    }
}

TEST_F(DialogFixture, TheWindowComesBackWhereItWasLeftWhileAScreenShowsIt)
{
    dlg->move(60, 70);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    ASSERT_FALSE(dlg->isVisible());
    const QPoint left = dlg->pos();
    dlg.reset();

    const DialogServices services = Services();
    {
        CQuillonDlg next(services);
        ASSERT_NO_FATAL_FAILURE(CreateAndShow(next));
        EXPECT_EQ(next.pos(), left);
        next.EndDialog(IDCANCEL);
    }
    // A place no screen shows any more: the desktop places the window, on a screen.
    settings->WriteProfileString("Window", "Place", "-5000, 9000");
    CQuillonDlg far(services);
    ASSERT_NO_FATAL_FAILURE(CreateAndShow(far));
    EXPECT_NE(far.pos(), QPoint(-5000, 9000));
    ASSERT_NE(far.screen(), nullptr);
    EXPECT_TRUE(far.screen()->availableGeometry().contains(far.pos()));
}
