// Takes screenshots of the window's tool windows: the Items window over a small label (a frame
// the panel's edge cuts, templates with a sample value typed into the variables table and one
// left without), and the Keyboard Shortcuts window.
//   quillon-tool-window-shots OUTDIR
// Writes OUTDIR/items-window.png and OUTDIR/keyboard-shortcuts.png.
#include "window/items/ItemsWindow.h"
#include "window/keys/ShortcutsWindow.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTest>

#include <cstdio>

namespace {

ItemRef Shared(Point at, ItemKind kind, bool isTemplate = false)
{
    ScreenItem item{at, Blend::Ink, std::move(kind)};
    item.isTemplate = isTemplate;
    return ShareItem(std::move(item));
}

bool Save(QWidget& window, const QString& path)
{
    if (!window.grab().save(path, "png")) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-tool-window-shots OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }

    Screen label;
    label.items = {
        Shared({6, 6}, FigureItem{FigureShape::Rectangle, {320, 236}}),
        Shared({16, 16}, TextItem{"ACME WIDGETS"}),
        Shared({16, 40}, QrItem{"https://acme.example/p/{serial}", {}}, true),
        Shared({150, 44}, TextItem{"SN {serial}"}, true),
        Shared({150, 64}, TextItem{"LOT {lot}"}, true),
        Shared({150, 120}, ItfItem{"0123456789", {}}),
    };
    ItemsWindow items;
    items.SetScreen(label);
    items.show();
    items.activateWindow();
    if (!QTest::qWaitForWindowActive(&items)) return 1;
    // A sample value typed into the serial's row, as the user types it.
    QTableWidget* variables = items.VariablesTable();
    const QRect cell = variables->visualItemRect(variables->item(0, 1));
    QTest::mouseClick(variables->viewport(), Qt::LeftButton, {}, cell.center());
    for (const char c : std::string("A1042")) {
        QTest::keyClick(QApplication::focusWidget(), c);
        QCoreApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    items.SelectItem(2);
    QTest::qWait(100);
    if (!Save(items, out.filePath("items-window.png"))) return 1;

    ShortcutsWindow shortcuts;
    shortcuts.show();
    if (!QTest::qWaitForWindowExposed(&shortcuts)) return 1;
    QTest::qWait(100);
    return Save(shortcuts, out.filePath("keyboard-shortcuts.png")) ? 0 : 1;
}
