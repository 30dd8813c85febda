// The random user's hands on the window: typing, the mouse on the canvas and in the zoom
// window, the placement, history, zoom and file controls.
#include "soak/SoakDriver.h"

#include "platform/ui/SpinButtonCtrl.h"
#include "res/ResourceIds.h"
#include "window/segments/CZoomDlg.h"
#include "window/shell/CQuillonDlg.h"
#include "window/shell/CanvasWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

namespace {

// The drawing tools, one of which ChooseTool clicks at random on each call.
constexpr int kToolButtons[] = {
    IDC_BUTTON_DRAW_OPEN_RECT,      IDC_BUTTON_DRAW_FILLED_RECT, IDC_BUTTON_DRAW_OPEN_ELLIPSE,
    IDC_BUTTON_DRAW_FILLED_ELLIPSE, IDC_BUTTON_DRAW_LINE,        IDC_BUTTON_DRAW_PIXEL_TOGGLER,
};
// The placement modes, one of which ChooseMode clicks at random.
constexpr int kModeRadios[] = {IDC_RADIO_PDF417, IDC_RADIO_QRCODE, IDC_RADIO_ITOF, IDC_RADIO_TEXT,
                               IDC_RADIO_IMAGES};

} // namespace

// ---- Typing --------------------------------------------------------------------------------

QString SoakDriver::RandomText()
{
    int length = 0;
    // Of the 20 outcomes, 2 give an empty text, 3 give 20 to 120 characters, 1 gives 121 to 400, 1
    // gives 1000 to 4000 one time in three (else 1 to 10), and the other 13 give 1 to 12. So about
    // one text in 60 is 1000 or more long.
    switch (Uniform(0, 19)) {
    case 0:
    case 1:
        length = 0;
        break;
    case 2:
    case 3:
    case 4:
        length = Uniform(20, 120);
        break;
    case 5:
        length = Uniform(121, 400);
        break;
    case 6:
        length = OneIn(3) ? Uniform(1000, 4000) : Uniform(1, 10);
        break; // overlong now and then
    default:
        length = Uniform(1, 12);
        break;
    }
    QString text;
    // The length counts characters, not UTF-16 units. Each character outside the BMP adds two
    // units, so text.size() can end up larger than length.
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        // For each character, out of 20: 12 give printable ASCII, 3 a digit, 2 a Latin-1 letter or
        // sign, 1 any BMP character below the surrogate range (so never a lone half), 1 a control
        // character, and 1 a two-unit character.
        const int kind = Uniform(0, 19);
        if (kind < 12)
            text += QChar(Uniform(0x20, 0x7E));
        else if (kind < 15)
            text += QChar(Uniform('0', '9'));
        else if (kind < 17)
            text += QChar(Uniform(0xA0, 0xFF));
        else if (kind < 18)
            text += QChar(Uniform(0x100, 0xD7FF));
        else if (kind < 19)
            text += QChar(Uniform(0x01, 0x1F));
        else
            text += QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the BMP: two halves
    }
    return text;
}

QString SoakDriver::RandomCoords()
{
    // Half the outcomes give a plausible pair in and around the canvas. The rest give, one tenth
    // each: empty, a single number with no comma, two extremes, random text, or a far pair written
    // with no space.
    switch (Uniform(0, 9)) {
    case 0:
        return QString();
    case 1:
        return QString::number(Uniform(-50, 400));
    case 2: { // the ends of the number range and past them
        // The list includes values one step past the 32-bit signed limits on both sides, and
        // numbers too long for any 32-bit integer.
        static const char* const extremes[] = {
            "-99999999999", "-2147483649", "-2147483648", "-1000000",   "-33",        "0", "319",
            "320",          "65535",       "2147483000",  "2147483647", "99999999999"};
        return QStringLiteral("%1, %2").arg(QLatin1String(Pick(extremes)),
                                            QLatin1String(Pick(extremes)));
    }
    case 3:
        // Cutting at 12 units can split a two-unit character, leaving a lone high half at the end.
        // TypeKeys then sends that half on its own.
        return RandomText().left(12);
    case 4:
        // The pair is written without a space after the comma, unlike the other cases, so both
        // spellings are tried.
        return QStringLiteral("%1,%2").arg(Uniform(-100000, 100000)).arg(Uniform(-100000, 100000));
    default:
        return QStringLiteral("%1, %2").arg(Uniform(-40, 360)).arg(Uniform(-40, 280));
    }
}

void SoakDriver::TypeKeys(QWidget* widget, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Printable ASCII (0x20 to 0x7E) goes through keyClick with the character, which QTest
        // turns into a real key code and text.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
            continue;
        }
        // A key without a key code of its own: only its text says what it is (a surrogate
        // pair travels as one key).
        QString keyText(c);
        // A high half that is the last unit of the text has nothing to pair with and is sent
        // alone.
        if (c.isHighSurrogate() && i + 1 < text.size()) keyText += text[++i];
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, keyText, Qt::NoModifier);
    }
}

// The edit is focused by a click near its left edge. One time in four the cursor goes to the end,
// so the new text is appended; otherwise Ctrl+A selects everything, so the new text replaces it.
// An edit that Reachable refuses gets nothing.
void SoakDriver::TypeInto(int id, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(Item(id));
    if (!Reachable(edit, id)) return;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, edit->height() / 2));
    if (OneIn(4))
        QTest::keyClick(edit, Qt::Key_End);
    else
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // After Ctrl+A this clears the field; after End it deletes nothing.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else if (text.size() > 40) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        Note(" (pasted " + std::to_string(text.size()) + " characters)");
    } else {
        TypeKeys(edit, text);
        Note(" \"" + text.toStdString() + "\"");
    }
}

void SoakDriver::KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Keys go to the focused control only if it sits inside the main window. Otherwise they go to
    // the window itself, so focus elsewhere, such as in the zoom window, never receives them.
    QWidget* target = m_dlg.focusWidget();
    if (!target || !m_dlg.isAncestorOf(target)) target = &m_dlg;
    QTest::keyClick(target, key, modifiers);
}

// ---- The canvas ----------------------------------------------------------------------------

QPoint SoakDriver::RandomCanvasPoint()
{
    // Seven times in ten the point lies inside the canvas. Each edge band, left and right or top
    // and bottom, reaches 3 pixels past the border, e.g. x from kCanvasWidth-3 to kCanvasWidth+3.
    switch (Uniform(0, 9)) {
    case 0: // on or just past an edge
        return {OneIn(2) ? Uniform(-3, 3) : Uniform(kCanvasWidth - 3, kCanvasWidth + 3),
                Uniform(-3, kCanvasHeight + 3)};
    case 1:
        return {Uniform(-3, kCanvasWidth + 3),
                OneIn(2) ? Uniform(-3, 3) : Uniform(kCanvasHeight - 3, kCanvasHeight + 3)};
    case 2: // far beyond, in any direction
        return {Uniform(-2000, 2000), Uniform(-2000, 2000)};
    default:
        return {Uniform(0, kCanvasWidth - 1), Uniform(0, kCanvasHeight - 1)};
    }
}

void SoakDriver::ChooseTool()
{
    ClickId(Pick(kToolButtons));
}

void SoakDriver::DragOnCanvas()
{
    QWidget* canvas = static_cast<QWidget*>(m_dlg.Canvas());
    const QPoint from = RandomCanvasPoint();
    // A press beside the canvas lands on the window itself.
    const bool onCanvas = canvas && canvas->rect().contains(from);
    QWidget* target = onCanvas ? canvas : static_cast<QWidget*>(&m_dlg);
    // A point beside the canvas is shifted by the canvas's position in its parent. This keeps it
    // at the same spot relative to the canvas while being sent to the window; with no canvas the
    // shift is zero.
    const QPoint origin = canvas ? canvas->pos() : QPoint();
    const QPoint at = onCanvas ? from : from + origin;
    Note(" from " + std::to_string(from.x()) + "," + std::to_string(from.y()));
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    QPoint last = at;
    // With zero moves the release comes at the press point, making this a plain click.
    for (int moves = Uniform(0, 5); moves > 0; --moves) {
        const QPoint p = RandomCanvasPoint();
        // Every move and the release go to the widget that took the press, in its coordinates,
        // even when the point lies off the canvas.
        last = onCanvas ? p : p + origin;
        QTest::mouseMove(target, last);
    }
    Note(" to " + std::to_string(last.x()) + "," + std::to_string(last.y()));
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, last);
}

void SoakDriver::DrawManyFigures()
{
    // Enough now and then to fill the history past its 500 screens.
    ChooseTool();
    QWidget* canvas = static_cast<QWidget*>(m_dlg.Canvas());
    if (!canvas) return;
    // Five times in six only 10 to 60 figures are drawn. Each figure is a press, one move and a
    // release, with both ends inside the canvas.
    const int figures = OneIn(6) ? Uniform(450, 600) : Uniform(10, 60);
    Note(" " + std::to_string(figures));
    for (int i = 0; i < figures; ++i) {
        const QPoint from(Uniform(0, kCanvasWidth - 1), Uniform(0, kCanvasHeight - 1));
        const QPoint to(Uniform(0, kCanvasWidth - 1), Uniform(0, kCanvasHeight - 1));
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    }
}

void SoakDriver::ClickOnCanvas()
{
    QWidget* canvas = static_cast<QWidget*>(m_dlg.Canvas());
    if (!canvas) return;
    // The mouse passes over the canvas first (no button held).
    for (int hovers = Uniform(0, 3); hovers > 0; --hovers) {
        const QPoint p = RandomCanvasPoint();
        // The move is built by hand with no button held, and its global position is mapped from
        // the canvas point. Points may lie off the canvas.
        QMouseEvent move(QEvent::MouseMove, p, canvas->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    const QPoint at(Uniform(0, kCanvasWidth - 1), Uniform(0, kCanvasHeight - 1));
    const std::string where = " at " + std::to_string(at.x()) + "," + std::to_string(at.y());
    // Of six outcomes: right, middle and double click once each, left click three times.
    switch (Uniform(0, 5)) {
    case 0:
        Note(" right" + where);
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, at);
        break;
    case 1:
        Note(" middle" + where);
        QTest::mouseClick(canvas, Qt::MiddleButton, Qt::NoModifier, at);
        break;
    case 2:
        Note(" double" + where);
        // A click, then a double click, then one more release on top of the releases those two
        // already bring.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
        break;
    default:
        Note(" left" + where);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        break;
    }
}

void SoakDriver::TurnWheel()
{
    QWidget* canvas = static_cast<QWidget*>(m_dlg.Canvas());
    if (!canvas) return;
    const QPointF at(Uniform(0, kCanvasWidth - 1), Uniform(0, kCanvasHeight - 1));
    // One wheel notch (an angle delta of 120) up or down, with no pixel delta.
    QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, OneIn(2) ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
}

// ---- Placement and history -----------------------------------------------------------------

void SoakDriver::ChooseMode()
{
    ClickId(Pick(kModeRadios));
}

void SoakDriver::TypeBarcodeText()
{
    TypeInto(IDC_EDIT_BARCODE_TEXT, RandomText());
}

void SoakDriver::TypeCoords()
{
    TypeInto(IDC_EDIT_COORDS, RandomCoords());
}

void SoakDriver::StepCoords()
{
    // Picks the X or Y spinner, then gives it 1 to 4 clicks, each on its down or up arrow at
    // random.
    const int id = OneIn(2) ? IDC_SPIN_COORDS_X : IDC_SPIN_COORDS_Y;
    auto* spin = qobject_cast<SpinButtonCtrl*>(Item(id));
    if (!Reachable(spin, id)) return;
    for (int clicks = Uniform(1, 4); clicks > 0; --clicks)
        Click(OneIn(2) ? spin->DecreaseButton() : spin->IncreaseButton());
}

void SoakDriver::Commit()
{
    ClickId(IDC_BUTTON_COMMIT);
}

void SoakDriver::RollBackButton()
{
    ClickId(IDC_BUTTON_ROLL_BACK);
}

void SoakDriver::CtrlZ()
{
    KeyToFocus(Qt::Key_Z, Qt::ControlModifier);
}

void SoakDriver::Redo()
{
    // Both common redo shortcuts are tried, each half the time.
    if (OneIn(2)) {
        Note(" Ctrl+Y");
        KeyToFocus(Qt::Key_Y, Qt::ControlModifier);
    } else {
        Note(" Ctrl+Shift+Z");
        KeyToFocus(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
}

void SoakDriver::PressEnter()
{
    // The main Return key or the keypad Enter, half the time each.
    KeyToFocus(OneIn(2) ? Qt::Key_Return : Qt::Key_Enter);
}

void SoakDriver::Erase()
{
    ClickId(IDC_BUTTON_DRAW_ERASE);
}

// ---- Zoom ----------------------------------------------------------------------------------

void SoakDriver::ToggleZoom()
{
    ClickId(IDC_BUTTON_ACTIVATE_ZOOM);
}

void SoakDriver::TypeZoomCoords()
{
    TypeInto(IDC_EDIT_ZOOM_COORDS, RandomCoords());
}

void SoakDriver::StepZoom()
{
    const int id = OneIn(2) ? IDC_SPIN_ZOOM_X : IDC_SPIN_ZOOM_Y;
    auto* spin = qobject_cast<SpinButtonCtrl*>(Item(id));
    if (!Reachable(spin, id)) return;
    for (int clicks = Uniform(1, 6); clicks > 0; --clicks)
        Click(OneIn(2) ? spin->DecreaseButton() : spin->IncreaseButton());
}

void SoakDriver::ToggleZoomWindow()
{
    ClickId(IDC_BUTTON_EDIT_ZOOM_SEG);
}

void SoakDriver::DrawInZoomWindow()
{
    // When the zoom window is not shown, clicks Edit Zoom Seg once to open it. If it is still not
    // shown, the action does nothing more.
    CZoomDlg* zoom = ShownZoomWindow();
    if (!zoom) {
        Note(" (opens it first)");
        ClickId(IDC_BUTTON_EDIT_ZOOM_SEG);
        zoom = ShownZoomWindow();
        if (!zoom) return;
    }
    // One time in eight, Ctrl+Z goes straight to the zoom window instead of drawing. KeyToFocus
    // would not reach it there.
    if (OneIn(8)) {
        Note(" Ctrl+Z");
        QTest::keyClick(zoom, Qt::Key_Z, Qt::ControlModifier);
        return;
    }
    QWidget* view = zoom->View();
    // Mostly in the view; now and then beside it, where a press does nothing.
    const bool inView = !OneIn(6);
    QWidget* target = inView ? view : static_cast<QWidget*>(zoom);
    // Points from -300 to 600 on both axes, well beyond the view on every side.
    const auto anywhere = [this] { return QPoint(Uniform(-300, 600), Uniform(-300, 600)); };
    // In the view, a press lands at 0 to 255 on both axes. Beside it, the press lands at x from
    // 260 to 359, y from 0 to 299, in zoom window coordinates.
    const QPoint from = inView ? QPoint(Uniform(0, 255), Uniform(0, 255))
                               : QPoint(Uniform(260, 359), Uniform(0, 299));
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    QPoint last = from;
    for (int moves = Uniform(0, 4); moves > 0; --moves) {
        last = OneIn(3) ? anywhere() : QPoint(Uniform(0, 255), Uniform(0, 255));
        // Held, every move goes to the view that holds the mouse.
        QWidget* to = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : target;
        QTest::mouseMove(to, last);
    }
    // The release follows the same rule as the moves: to the grabber if one holds the mouse, else
    // to the pressed widget.
    QWidget* to = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : target;
    QTest::mouseRelease(to, Qt::LeftButton, Qt::NoModifier, last);
    Note(" " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " +
         std::to_string(last.x()) + "," + std::to_string(last.y()));
}

void SoakDriver::EndZoomWindowFromItself()
{
    CZoomDlg* zoom = ShownZoomWindow();
    if (!zoom) {
        Note(" (no window)");
        return;
    }
    // The three ways out, one third each: the Done Editing button, Escape, or a close request as
    // from the title bar.
    switch (Uniform(0, 2)) {
    case 0:
        Note(" Done Editing");
        Click(zoom->Controls().Find(IDOK));
        break;
    case 1:
        Note(" Esc");
        QTest::keyClick(zoom, Qt::Key_Escape);
        break;
    default:
        Note(" close box");
        zoom->close();
        break;
    }
    // Opened again before the window has taken the closing message.
    if (OneIn(3)) {
        Note(" and Edit Zoom Seg at once");
        ClickId(IDC_BUTTON_EDIT_ZOOM_SEG);
    }
}

// ---- Files ---------------------------------------------------------------------------------

void SoakDriver::LoadImage()
{
    ClickId(IDC_BUTTON_LOAD_IMAGE);
}

void SoakDriver::DropFile()
{
    // The picked file is counted under "drop: " plus its kind. That tally appears among the prompt
    // counts the run prints at its end.
    const SoakFiles::Pick pick = m_fileMaker.FileToLoad(m_rng);
    ++m_prompted[std::string("drop: ") + pick.kind];
    Note(std::string(" [") + pick.kind + ": " + pick.path + "]");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(pick.path))});
    // The point is drawn from the canvas size but sent to the main window, so it is taken in
    // window coordinates.
    const QPointF at(Uniform(0, kCanvasWidth - 1), Uniform(0, kCanvasHeight - 1));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_dlg, &enter);
    // A drag refused on entering never drops, so the drop is sent only if the enter event was
    // accepted.
    if (!enter.isAccepted()) return;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_dlg, &drop);
}

void SoakDriver::SaveImage()
{
    ClickId(IDC_BUTTON_SAVE_IMAGE);
}
