// The board's traces in the window: the status strip's last command with its result and
// time, and the board log window (F2 and the window menu) with its rows, copy and save.
#include "window/shell/BoardWindowFixture.h"

#include "window/board/BoardLogWindow.h"
#include "window/shell/StatusStrip.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <regex>

namespace {

class BoardLogWindowTest : public BoardWindowFixture
{
protected:
    std::string LastCommand() const { return dlg->Strip()->LastCommandText().toStdString(); }

    // The rows the log window shows, one column.
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> cells;
        const QAbstractItemModel* model = dlg->LogWindow()->Table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            cells.push_back(model->index(row, column).data().toString().toStdString());
        return cells;
    }

    // A right click beside the canvas, then the menu's item chosen with the arrow keys and
    // Enter, as the user does it.
    void ChooseFromMenu(const QString& item)
    {
        // The window system turns a right click into a context-menu event; the test sends that
        // event where a right click beside the canvas would.
        const QPoint at(4, 300);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, dlg->mapToGlobal(at));
        QApplication::sendEvent(dlg.get(), &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu came up";
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            QTest::keyClick(menu, Qt::Key_Down);
            if (action->text().startsWith(item)) {
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << item.toStdString();
    }
    // A click on one of the log window's buttons.
    void ClickLogButton(const QString& text)
    {
        for (QPushButton* button : dlg->LogWindow()->findChildren<QPushButton*>())
            if (button->text().remove('&') == text)
                return QTest::mouseClick(button, Qt::LeftButton);
        ADD_FAILURE() << "no button " << text.toStdString();
    }
};

bool EndsWithTime(const std::string& text, const std::string& start)
{
    return std::regex_match(text, std::regex(start + R"( at \d\d:\d\d:\d\d)"));
}

} // namespace

TEST_F(BoardLogWindowTest, TheStripShowsTheLastCommandItsResultAndTheLink)
{
    Click(IDC_BUTTON_PING_TARGET);
    EXPECT_TRUE(EndsWithTime(LastCommand(), "Ping Target: v1\\.2\\.0")) << LastCommand();
    EXPECT_EQ(dlg->Strip()->LinkText().toStdString(), "Link: simulated board");

    board.SetFault(CMD_PING, SimFault::NoReply);
    Click(IDC_BUTTON_PING_TARGET);
    EXPECT_TRUE(EndsWithTime(LastCommand(), "Ping Target: Ping failed")) << LastCommand();

    // A send that worked leaves its box empty; the strip still says it ended.
    board.ClearFaults();
    Click(IDC_BUTTON_SEND_DISPLAY);
    EXPECT_TRUE(EndsWithTime(LastCommand(), "Send Display to Target: done")) << LastCommand();

    // The button that started the command, as it read then: the backlight's caption turns
    // at the click.
    Click(IDC_BUTTON_BACKLIGHT);
    EXPECT_TRUE(EndsWithTime(LastCommand(), "Turn Backlight On: .*")) << LastCommand();
    EXPECT_EQ(Text(IDC_BUTTON_BACKLIGHT), "Turn Backlight Off");

    board.Disconnect();
    prompts.QueueMessageResult(IDOK);
    prompts.QueueMessageResult(IDOK);
    Click(IDC_BUTTON_PING_TARGET);
    EXPECT_TRUE(EndsWithTime(LastCommand(), "Ping Target: Fail")) << LastCommand();
}

TEST_F(BoardLogWindowTest, F2ShowsTheLogOfASendAndTheMenuSendsAndUpdates)
{
    QTest::keyClick(dlg.get(), Qt::Key_F2);
    ASSERT_NE(dlg->LogWindow(), nullptr);
    EXPECT_TRUE(dlg->LogWindow()->isVisible());
    EXPECT_EQ(dlg->LogWindow()->windowTitle().toStdString(), "Board Log");

    Click(IDC_BUTTON_SEND_DISPLAY);
    QApplication::processEvents();
    EXPECT_EQ(Column(1),
              (std::vector<std::string>{"ping", "RAM load", "image stream", "completion"}));
    const std::vector<std::string> sent = Column(2);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2].substr(0, sent[2].find(':')), "19200 bytes in 96 pieces");
    EXPECT_EQ(Column(5)[1], "start...");

    ChooseFromMenu("Send and update");
    QApplication::processEvents();
    const std::vector<std::string> commands = Column(1);
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands.back(), "global update");
    EXPECT_EQ(Column(5).back(), "Display pass.");
    EXPECT_TRUE(EndsWithTime(LastCommand(), "Global Update: Display pass\\.")) << LastCommand();

    // A send the board refuses is not followed by an update.
    board.SetFault(CMD_RAM_LOAD, SimFault::CompletionFail);
    ChooseFromMenu("Send and update");
    QApplication::processEvents();
    EXPECT_EQ(Column(1).back(), "completion");
    EXPECT_EQ(Column(5).back(), "RAM load Failed (5)");
}

TEST_F(BoardLogWindowTest, AClosedLogWindowIsNotRefreshedUntilShownAgain)
{
    dlg->OnBoardLog();
    Click(IDC_BUTTON_PING_TARGET);
    QApplication::processEvents();
    ASSERT_EQ(Column(1).size(), 1u);

    dlg->LogWindow()->hide();
    Click(IDC_BUTTON_PING_TARGET);
    Click(IDC_BUTTON_CLEAR_DISPLAY);
    QApplication::processEvents();
    EXPECT_EQ(Column(1).size(), 1u) << "rows were made while the window was closed";
    EXPECT_EQ(dlg->GetBoardLog().Size(), 3u) << "the log itself keeps recording";

    QTest::keyClick(dlg.get(), Qt::Key_F2);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"ping", "ping", "clear"}));
}

TEST_F(BoardLogWindowTest, CopyTakesTheSelectedRowsOrAllAndSaveWritesTheWholeLog)
{
    dlg->OnBoardLog();
    Click(IDC_BUTTON_PING_TARGET);
    Click(IDC_BUTTON_CLEAR_DISPLAY);
    QApplication::processEvents();
    const BoardLog& log = dlg->GetBoardLog();
    BoardLogWindow* window = dlg->LogWindow();

    ClickLogButton("Copy");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), log.Text());
    window->Table()->selectRow(1);
    ClickLogButton("Copy");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), log.Line(1).Joined() + "\n");
    EXPECT_NE(log.Line(1).Joined().find("clear"), std::string::npos);

    QTemporaryDir dir;
    const std::string path = dir.filePath("log.txt").toStdString();
    prompts.QueueFile(path);
    ClickLogButton("Save As...");
    QFile saved(QString::fromStdString(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), log.Text());

    ClickLogButton("Clear");
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_TRUE(Column(1).empty());
}
