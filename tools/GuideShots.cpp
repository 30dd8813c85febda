// Takes the README's screenshots: the main window as the user goes through a first screen
// (draw, place a barcode, commit, send, update) against the simulated board, the simulated
// panel, a symbol dragged into place, the board log, the window at 1x and 3x and a symbol of
// another symbology. Every step goes through the window's own widgets, so the pictures are
// always of the current program.
//
//   quillon-guide-shots OUTDIR
//
// Run it on a real display (under Xvfb: QT_QPA_PLATFORM=xcb xvfb-run ...) so that the
// window is drawn with the desktop's fonts and style.
#include "boardsim/SimBoard.h"
#include "boardsim/SimLink.h"
#include "boardsim/view/PanelWindow.h"
#include "platform/clock/VirtualClock.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "window/barcode/SymbologyList.h"
#include "window/board/BoardLogWindow.h"
#include "window/shell/CQuillonDlg.h"
#include "window/shell/CanvasWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A drag with the left button on the canvas, in steps as a hand makes it.
void Drag(QWidget* canvas, QPoint from, QPoint to)
{
    SendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 8; ++i)
        SendMouse(canvas, QEvent::MouseMove, from + (to - from) * i / 8, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
    Settle();
}

class Shots
{
public:
    Shots(CQuillonDlg& dlg, QString dir) : m_dlg(dlg), m_dir(std::move(dir)) {}

    void Click(int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(m_dlg.GetDlgItem(id));
        if (!button) return;
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    void Type(int id, const char* text)
    {
        auto* edit = qobject_cast<QLineEdit*>(m_dlg.GetDlgItem(id));
        if (!edit) return;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        Settle();
    }
    // A symbology chosen in Symbol mode's list with the arrow keys.
    void Choose(Symbology symbology)
    {
        auto* list = qobject_cast<QComboBox*>(m_dlg.GetDlgItem(IDC_COMBO_SYMBOLOGY));
        if (!list) return;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int row = 0; row < SymbologyListModel::RowOf(symbology); ++row)
            QTest::keyClick(list, Qt::Key_Down);
        Settle();
    }
    bool Save(QWidget& widget, const char* name)
    {
        Settle();
        const QString path = QDir(m_dir).filePath(QString::fromUtf8(name));
        const bool ok = widget.grab().save(path);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
        return ok;
    }
    bool Save(const char* name) { return Save(m_dlg, name); }

private:
    CQuillonDlg& m_dlg;
    QString m_dir;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: quillon-guide-shots OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "quillon-guide-shots: cannot make %s\n", argv[1]);
        return 1;
    }

    QTemporaryDir home;
    SettingsStore settings(home.filePath(QStringLiteral("quillon.ini")).toStdString());
    ScriptedPrompts prompts;
    VirtualClock clock(1'000'000);
    SimBoard board;

    DialogServices services;
    services.prompts = &prompts;
    services.settings = &settings;
    services.clock = &clock;
    services.link = [&board](const std::string& description) -> std::unique_ptr<LinkDevice> {
        return description == "VOLKRIN" ? OpenSimLink(board) : nullptr;
    };

    CQuillonDlg dlg(services);
    dlg.Create();
    dlg.show();
    dlg.activateWindow();
    if (!QTest::qWaitForWindowExposed(&dlg)) {
        std::fprintf(stderr, "quillon-guide-shots: the window did not show\n");
        return 1;
    }
    Shots shots(dlg, out);
    QWidget* canvas = dlg.Canvas();
    bool ok = shots.Save("guide-1-start.png");

    // Draw: an outlined rectangle as a frame, a filled ellipse and a line.
    shots.Click(IDC_BUTTON_DRAW_OPEN_RECT);
    Drag(canvas, {6, 6}, {314, 234});
    shots.Click(IDC_BUTTON_DRAW_FILLED_ELLIPSE);
    Drag(canvas, {20, 20}, {60, 60});
    shots.Click(IDC_BUTTON_DRAW_LINE);
    Drag(canvas, {70, 40}, {300, 40});
    ok &= shots.Save("guide-2-draw.png");

    // A line of text in the built-in font, committed.
    shots.Click(IDC_RADIO_TEXT);
    shots.Type(IDC_EDIT_BARCODE_TEXT, "BAY 4  LOT 0427");
    shots.Type(IDC_EDIT_COORDS, "76, 16");
    shots.Click(IDC_BUTTON_COMMIT);

    // A PDF417 symbol, shown where it will land before it is committed.
    shots.Click(IDC_RADIO_PDF417);
    shots.Type(IDC_EDIT_BARCODE_TEXT, "QUILLON 0427 BAY 4");
    ok &= shots.Save("guide-3-barcode.png");
    shots.Click(IDC_BUTTON_COMMIT);
    ok &= shots.Save("guide-4-commit.png");

    // To the board, then shown on its panel.
    shots.Click(IDC_BUTTON_SEND_DISPLAY);
    shots.Click(IDC_BUTTON_GLOBAL_UPDATE);
    ok &= shots.Save("guide-5-sent.png");

    PanelWindow panel(board);
    panel.setWindowTitle(QStringLiteral("Quillon board simulator"));
    panel.Refresh();
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel)) ok = false;
    ok &= shots.Save(panel, "guide-6-panel.png");
    panel.hide();

    // A QR symbol dragged into place: the picture is taken with the button still down, the
    // coordinates box and the status strip following the hand.
    shots.Click(IDC_RADIO_QRCODE);
    shots.Type(IDC_EDIT_BARCODE_TEXT, "BAY 4 LOT 0427");
    shots.Type(IDC_EDIT_COORDS, "118, 154");
    const QPoint grip(130, 166), to(202, 72);
    SendMouse(canvas, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    for (int i = 1; i <= 8; ++i)
        SendMouse(canvas, QEvent::MouseMove, grip + (to - grip) * i / 8, Qt::LeftButton);
    ok &= shots.Save("guide-7-drag.png");
    SendMouse(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
    Settle();
    shots.Click(IDC_BUTTON_COMMIT);

    // Sent and shown in one step from the window menu, then the board log (F2).
    dlg.OnSendAndUpdate();
    dlg.OnBoardLog();
    if (QWidget* log = dlg.LogWindow()) {
        if (!QTest::qWaitForWindowExposed(log)) ok = false;
        ok &= shots.Save(*log, "guide-8-log.png");
        log->hide();
    } else {
        ok = false;
    }

    // The same screen at 1x and at 3x, chosen in the View menu.
    const auto chooseScale = [&](const char* name) {
        QAction* scale = dlg.MenuAction(QStringLiteral("View"), QString::fromUtf8(name));
        if (!scale) return false;
        scale->trigger();
        Settle();
        return true;
    };
    ok &= chooseScale("1x") && shots.Save("scale-1x.png");
    ok &= chooseScale("3x") && shots.Save("scale-3x.png");
    chooseScale("1x");

    // Symbol mode: an EAN-8 from the symbology list, its check digit shown beside the data.
    shots.Click(IDC_RADIO_SYMBOL);
    shots.Choose(Symbology::Ean8);
    shots.Type(IDC_EDIT_BARCODE_TEXT, "9638507");
    shots.Type(IDC_EDIT_COORDS, "30, 70");
    ok &= shots.Save("guide-9-symbol.png");
    return ok ? 0 : 1;
}
