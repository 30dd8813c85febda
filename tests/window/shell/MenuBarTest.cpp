// The menu bar: where it sits, what its entries run, Ctrl+Z from the menu, from the key and in
// a text box, and Recent Files.
#include "window/shell/BoardWindowFixture.h"
#include "window/shell/CanvasChecks.h"
#include "window/shell/DialogFixture.h"

#include "res/ResourceIds.h"
#include "window/board/BoardLogWindow.h"
#include "window/keys/ShortcutsWindow.h"
#include "window/shell/CanvasWidget.h"
#include "window/shell/StatusStrip.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

QStringList Titles(const CQuillonDlg& dlg)
{
    QStringList titles;
    for (QMenu* menu : dlg.Menus()) titles.append(menu->title().remove(QLatin1Char('&')));
    return titles;
}

void Trigger(CQuillonDlg& dlg, const char* menu, const char* entry)
{
    QAction* action = dlg.MenuAction(QString::fromUtf8(menu), QString::fromUtf8(entry));
    ASSERT_NE(action, nullptr) << menu << " > " << entry;
    action->trigger();
}

} // namespace

TEST_F(DialogFixture, TheMenuBarSitsAboveTheClientAreaWhichKeepsItsPlaces)
{
    EXPECT_EQ(Titles(*dlg), QStringList({"File", "Edit", "View", "Board", "Help"}));
    QMenuBar* bar = dlg->MenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().top(), 0);
    // The client area starts under the menu bar: the canvas at its origin, at 1x.
    EXPECT_EQ(dlg->ClientArea()->geometry().topLeft(), QPoint(0, bar->height()));
    EXPECT_EQ(dlg->Canvas()->parentWidget(), dlg->ClientArea());
    EXPECT_EQ(dlg->Canvas()->geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(dlg->height(), bar->height() + dlg->ClientArea()->height());
}

TEST_F(DialogFixture, MenuEntriesRunTheirButtonsAndKeysCode)
{
    struct Case
    {
        const char* menu;
        const char* entry;
        int command; // what the entry runs, as its button or key does
        const char* keys;
    };
    const Case cases[] = {
        {"File", "Load Image...", IDC_BUTTON_LOAD_IMAGE, "Ctrl+O"},
        {"File", "Save Image...", IDC_BUTTON_SAVE_IMAGE, "Ctrl+S"},
        {"Edit", "Undo", ID_EDIT_UNDO, "Ctrl+Z"},
        {"Edit", "Redo", ID_EDIT_REDO, "Ctrl+Y, Ctrl+Shift+Z"},
        {"Edit", "Commit", IDC_BUTTON_COMMIT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " > " + c.entry);
        dlg->commands.clear();
        prompts.QueueFile(std::nullopt); // a file dialog is cancelled
        Trigger(*dlg, c.menu, c.entry);
        EXPECT_EQ(dlg->Count(c.command), 1);
        QAction* action = dlg->MenuAction(c.menu, c.entry);
        QStringList keys;
        for (const QKeySequence& k : action->shortcuts()) keys.append(k.toString());
        EXPECT_EQ(keys.join(QStringLiteral(", ")), QString::fromUtf8(c.keys));
    }
    // The save entry asked for its file as the button does.
    int saveAsked = 0;
    for (const auto& asked : prompts.AskedSoFar())
        saveAsked += asked.file.title == "Save as zel file";
    EXPECT_EQ(saveAsked, 1);
}

TEST_F(DialogFixture, ViewEntriesOpenTheWindowsTheirKeysOpen)
{
    Trigger(*dlg, "View", "Board Log");
    ASSERT_NE(dlg->LogWindow(), nullptr);
    EXPECT_TRUE(dlg->LogWindow()->isVisible());
    // The strip goes and comes back, and the window's height with it.
    const int height = dlg->height();
    Trigger(*dlg, "View", "Status strip");
    EXPECT_FALSE(dlg->Strip()->isVisible());
    EXPECT_EQ(dlg->height(), height - StatusStrip::kHeight);
    Trigger(*dlg, "View", "Status strip");
    EXPECT_TRUE(dlg->Strip()->isVisible());
    EXPECT_EQ(dlg->height(), height);
}

TEST_F(DialogFixture, CtrlZFromTheEditMenuAndFromTheKeyDoTheSame)
{
    dlg->Tools().OnClickedButtonDrawFilledRect();
    Drag(*dlg, {10, 10}, {60, 40});
    Drag(*dlg, {100, 100}, {150, 140});
    Drag(*dlg, {200, 20}, {250, 90});
    const std::vector<PanelFrame> stored = StoredScreens(*dlg);
    ASSERT_EQ(stored.size(), 4u);

    Trigger(*dlg, "Edit", "Undo");
    dlg->RedrawWindow();
    EXPECT_EQ(dlg->Screens().Count(), 3);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), stored[2]));

    QWidget* ping = dlg->GetDlgItem(IDC_BUTTON_PING_TARGET);
    ping->setFocus();
    QTest::keyClick(ping, Qt::Key_Z, Qt::ControlModifier);
    dlg->RedrawWindow();
    EXPECT_EQ(dlg->Screens().Count(), 2);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), stored[1]));
    EXPECT_EQ(dlg->Count(ID_EDIT_UNDO), 2);

    // Back again: the menu's Redo and the key.
    Trigger(*dlg, "Edit", "Redo");
    QTest::keyClick(ping, Qt::Key_Y, Qt::ControlModifier);
    dlg->RedrawWindow();
    EXPECT_EQ(dlg->Screens().Count(), 4);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), stored[3]));
}

TEST_F(DialogFixture, ATextBoxKeepsItsOwnKeysWhileTheMenusKeysActAroundIt)
{
    // Typing never runs a menu entry: the letters, digits and signs the entries' keys use are
    // the box's, and so are its editing keys.
    QLineEdit* box = Edit(IDC_EDIT_BARCODE_TEXT);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("s0+-=oq"));
    EXPECT_EQ(box->text(), "s0+-=oq");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(dlg->commands.size() >= 1); // the box's own change notifications
    EXPECT_EQ(dlg->Count(IDC_BUTTON_SAVE_IMAGE), 0);
    EXPECT_EQ(dlg->CanvasFactor(), 1);
    EXPECT_TRUE(prompts.AskedSoFar().empty());
    // With Ctrl, the menus' keys act from the box too.
    prompts.QueueFile(std::nullopt);
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dlg->Count(IDC_BUTTON_SAVE_IMAGE), 1);
    QTest::keyClick(box, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(dlg->CanvasFactor(), 2);
}

TEST_F(DialogFixture, RecentFilesOfferWhatWasLoadedAndNameAFileThatIsGone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("panel.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(2 + 19200, '\xff');
        bytes[0] = 0;
        bytes[1] = 2;
        bytes[2] = 0; // a black first pixel
        file.write(bytes);
    }
    prompts.QueueFile(path.toStdString());
    static_cast<QPushButton*>(dlg->GetDlgItem(IDC_BUTTON_LOAD_IMAGE))->click();

    dlg->UpdateMenus();
    QAction* recent = dlg->MenuAction("File", "Recent Files");
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->menu()->actions().size(), 1);
    QAction* entry = recent->menu()->actions().front();
    EXPECT_EQ(entry->text(), "&1 " + path);

    // Opened again from the menu, as a dropped file is.
    dlg->Tools().EraseEntireScreen();
    entry->trigger();
    EXPECT_TRUE(FrameBlack(CanvasBits(*dlg), 0, 0));
    EXPECT_EQ(dlg->GetWindowText(), "Zelmont E-Ink Demo panel.bin");

    // Gone since: named, and off the list, in this window and the next.
    prompts.Clear();
    ASSERT_TRUE(QFile::remove(path));
    dlg->UpdateMenus();
    recent->menu()->actions().front()->trigger();
    ASSERT_EQ(prompts.MessagesSoFar().size(), 1u);
    EXPECT_NE(prompts.MessagesSoFar()[0].find(path.toStdString()), std::string::npos);
    EXPECT_TRUE(recent->menu()->actions().isEmpty());
    EXPECT_FALSE(recent->isEnabled());
    EXPECT_EQ(settings->GetProfileString("Recent Files", "File1"), "");
}

TEST_F(BoardWindowFixture, BoardEntriesRunTheirButtonsCommands)
{
    for (int id : {IDC_BUTTON_PING_TARGET, IDC_BUTTON_CLEAR_DISPLAY, IDC_BUTTON_GLOBAL_UPDATE}) {
        const QString text =
            qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id))->text().remove(QLatin1Char('&'));
        SCOPED_TRACE(text.toStdString());
        writes.clear();
        Click(id);
        Settle();
        std::vector<std::vector<std::uint8_t>> byButton;
        for (const AtWrite& w : writes) byButton.push_back(w.bytes);
        ASSERT_FALSE(byButton.empty());

        writes.clear();
        QAction* action = dlg->MenuAction(QStringLiteral("Board"), text);
        ASSERT_NE(action, nullptr);
        action->trigger();
        Settle();
        std::vector<std::vector<std::uint8_t>> byMenu;
        for (const AtWrite& w : writes) byMenu.push_back(w.bytes);
        EXPECT_EQ(byMenu, byButton);
    }
    // The link in use is named at the top of the menu.
    dlg->UpdateMenus();
    QAction* link = dlg->MenuAction(QStringLiteral("Board"), QStringLiteral("Link"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().startsWith(QStringLiteral("Link: ")));
    EXPECT_EQ(link->text(), dlg->Strip()->LinkText());
}

TEST_F(DialogFixture, HelpShowsEveryKeyOfTheWindowFromItsKeyTable)
{
    Trigger(*dlg, "Help", "Keyboard Shortcuts");
    auto* shortcuts = dlg->findChild<ShortcutsWindow*>();
    ASSERT_NE(shortcuts, nullptr);
    EXPECT_TRUE(shortcuts->isVisible());
    EXPECT_EQ(shortcuts->Table()->rowCount(), static_cast<int>(WindowKeyTable().size()));
    // Every key a menu entry takes is in the table, with the words the table gives it.
    for (QMenu* menu : dlg->Menus())
        for (QAction* action : menu->actions())
            for (const QKeySequence& key : action->shortcuts()) {
                bool listed = false;
                for (int row = 0; row < shortcuts->Table()->rowCount(); ++row)
                    listed |= shortcuts->Table()->item(row, 0)->text().split(", ").contains(
                        key.toString(QKeySequence::NativeText));
                EXPECT_TRUE(listed) << key.toString().toStdString();
            }
    // Opened again, the same window.
    shortcuts->hide();
    Trigger(*dlg, "Help", "Keyboard Shortcuts");
    EXPECT_EQ(dlg->findChildren<ShortcutsWindow*>().size(), 1);
    EXPECT_TRUE(shortcuts->isVisible());
}
