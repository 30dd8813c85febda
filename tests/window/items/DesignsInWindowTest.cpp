// The Items window, designs saved and opened, and "Copy as command", driven from the window
// as a user does: the window menu's entries, F3, the file dialogs answered.
#include "window/barcode/PlacementFixture.h"

#include "screen/DesignFile.h"
#include "screen/RenderScreen.h"
#include "support/DialogActions.h"
#include "window/edit/ItemEditorDialog.h"
#include "window/items/ItemsWindow.h"
#include "window/shell/CanvasChecks.h"
#include "window/shell/CanvasWidget.h"
#include "window/shell/StatusStrip.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Adds to the placement fixture a temporary folder for each test, a way to fire window-menu
// entries by their text, and a shell runner and PNG reader. Together these let a design saved or
// copied from the window be rendered outside the program and compared pixel by pixel.
class DesignsFixture : public PlacementFixture
{
protected:
    // A QR Code committed, then a filled rectangle drawn: two items.
    void PlaceQrAndFigure()
    {
        Click(IDC_RADIO_QRCODE);
        Type("Hi");
        Click(IDC_BUTTON_COMMIT);
        dlg->Tools().OnClickedButtonDrawFilledRect();
        Drag(*dlg, {10, 10}, {50, 40});
        // Each of the two steps adds one item to the newest screen, so the tests count rows and
        // history entries on from two.
        ASSERT_EQ(NewestScreen().items.size(), 2u);
    }
    void Trigger(const QString& entry)
    {
        // Matches the action's whole text, so an entry with a shortcut must be named with its tab
        // and key, as "Items\tF3" is; the first match fires and the search stops.
        for (QAction* action : dlg->WindowMenu()->actions())
            if (action->text() == entry) return action->trigger();
        // Reached only when no action's text matched; the test goes on but is marked failed.
        ADD_FAILURE() << entry.toStdString() << " is not in the window menu";
    }
    // Returned by value, so a screen taken before later edits keeps the contents it had then.
    Screen NewestScreen() const { return dlg->Screens().m_history.Newest()->screen; }
    // A command line run by /bin/sh in the test's folder, quillon-cli on the PATH.
    void RunShell(const QString& line)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The CLI's own folder goes first on PATH, so a bare command name in the line finds the
        // built binary ahead of any other of that name.
        env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(QUILLON_CLI)).absolutePath() +
                                               QStringLiteral(":") +
                                               env.value(QStringLiteral("PATH")));
        // A program that follows the XDG convention then keeps its configuration inside the
        // temporary folder, away from the user's own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_files.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(env);
        // Relative names in the line, such as label.json, resolve against the temporary folder
        // where the window saved its files.
        process.setWorkingDirectory(m_files.path());
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
        // A timeout after 60 s is a fatal failure, but an ASSERT only leaves this helper, so
        // callers check HasFatalFailure before going on.
        ASSERT_TRUE(process.waitForFinished(60000));
        // A nonzero exit puts the process's standard error into the failure message.
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    // A picture the shell wrote, as panel pixels.
    PanelFrame PngFrame(const char* name) const
    {
        const QImage png(m_files.filePath(name));
        // The loops below still clamp to both sizes, so a picture of the wrong size reports the
        // mismatch without reading past the frame.
        EXPECT_EQ(png.size(), QSize(kPanelWidth, kPanelHeight));
        PanelFrame frame = WhiteFrame();
        // Starts from white and clears one bit per dark pixel. The frame packs 8 pixels per byte,
        // leftmost in the most significant bit, and a set bit is white: for x = 13 the byte is y *
        // stride + 1 and the mask 0x80 >> 5 = 0x04.
        for (int y = 0; y < png.height() && y < kPanelHeight; ++y)
            for (int x = 0; x < png.width() && x < kPanelWidth; ++x)
                if (qGray(png.pixel(x, y)) < 128)
                    frame[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
                        static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
        return frame;
    }
    // Valid only after the Items window exists; before that Window() is null, as the first test
    // checks.
    QTableWidget* Rows() const { return dlg->Designs().Window()->ItemsTable(); }
    std::string Path(const char* name) const { return m_files.filePath(name).toStdString(); }

    // Each test gets its own empty folder, which is removed when the fixture is destroyed.
    QTemporaryDir m_files;
};

TEST_F(DesignsFixture, F3ShowsTheNewestScreensItemsAndFollowsTheHistory)
{
    PlaceQrAndFigure();
    EXPECT_EQ(dlg->Designs().Window(), nullptr); // made when first asked for
    // F3 goes to the main dialog, which makes the Items window and shows it.
    QTest::keyClick(dlg.get(), Qt::Key_F3);
    ASSERT_NE(dlg->Designs().Window(), nullptr);
    EXPECT_TRUE(dlg->Designs().Window()->isVisible());
    ASSERT_EQ(Rows()->rowCount(), 2);
    // Column 2 holds an item's data; row 0 is the QR Code placed first.
    EXPECT_EQ(Rows()->item(0, 2)->text(), "Hi");

    // The filled-rectangle tool is still chosen, so this drag adds a third item; the open window
    // refreshes on its own, and again on undo and redo.
    Drag(*dlg, {60, 10}, {90, 40});
    EXPECT_EQ(Rows()->rowCount(), 3);
    dlg->Screens().OnEditUndo();
    EXPECT_EQ(Rows()->rowCount(), 2);
    dlg->Screens().OnEditRedo();
    EXPECT_EQ(Rows()->rowCount(), 3);

    // Choosing a row says so in the status strip.
    const QRect row = Rows()->visualItemRect(Rows()->item(1, 1));
    // Row 1 is the second item; the strip counts items from 1, hence "Item 2".
    QTest::mouseClick(Rows()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dlg->Strip()->ChoiceText(), "Item 2 selected");

    // The menu's entry shows the same window again.
    dlg->Designs().Window()->hide();
    // The window was hidden, not destroyed, so the entry must show the existing object again.
    Trigger(QStringLiteral("Items\tF3"));
    EXPECT_TRUE(dlg->Designs().Window()->isVisible());
}

TEST_F(DesignsFixture, SavedDesignOpensAsANewScreenThatUndoTakesBack)
{
    PlaceQrAndFigure();
    const Screen saved = NewestScreen();
    // Two edits are unsaved before the save, which is expected to clear the count.
    ASSERT_GT(dlg->Screens().UnsavedScreens(), 0);
    // The queued path answers the next file dialog, so no dialog waits for a user.
    prompts.QueueFile(Path("label.json"));
    Trigger(QStringLiteral("Save Design..."));
    ASSERT_TRUE(QFileInfo::exists(m_files.filePath("label.json")));
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
    // The work is in a file now: closing does not ask about it.
    EXPECT_EQ(dlg->Screens().UnsavedScreens(), 0);

    // An edit made after saving gives undo a screen distinct from the saved one to return to once
    // the design is opened.
    Drag(*dlg, {100, 100}, {140, 130});
    const Screen before = NewestScreen();
    const int count = dlg->Screens().Count();

    prompts.QueueFile(Path("label.json"));
    Trigger(QStringLiteral("Open Design..."));
    // Opening adds a history entry instead of replacing the current one. It equals the saved
    // screen and is drawn the same on the newest frame and on the canvas.
    EXPECT_EQ(dlg->Screens().Count(), count + 1);
    EXPECT_EQ(NewestScreen(), saved);
    EXPECT_TRUE(SameFrame(Newest(), RenderScreen(saved).pixels));
    EXPECT_TRUE(SameFrame(Canvas(), RenderScreen(saved).pixels));
    // The caption ends with the opened file's name.
    EXPECT_EQ(dlg->GetWindowText(), "Zelmont E-Ink Demo label.json");

    // Undoing the open returns to the screen with the third rectangle, not to the saved design.
    dlg->Screens().OnEditUndo();
    EXPECT_EQ(NewestScreen(), before);
}

TEST_F(DesignsFixture, ABrokenDesignIsNamedAndChangesNothing)
{
    PlaceQrAndFigure();
    // Valid JSON whose second item has a kind the reader does not know, so reading fails after the
    // first item.
    const std::string broken = R"({"version": 1, "items": [{"kind": "qr", "data": "A"},
                                   {"kind": "star", "at": [1, 2]}]})";
    QFile file(m_files.filePath("broken.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(broken.data(), static_cast<qint64>(broken.size()));
    file.close();
    // The expected text comes from the same reader, so the test holds whatever wording ReadDesign
    // gives.
    const std::string fault =
        ReadDesign({reinterpret_cast<const std::uint8_t*>(broken.data()), broken.size()}).error;
    ASSERT_FALSE(fault.empty());

    const Screen before = NewestScreen();
    const int count = dlg->Screens().Count();
    const std::string caption = dlg->GetWindowText();
    prompts.QueueFile(Path("broken.json"));
    Trigger(QStringLiteral("Open Design..."));
    // Exactly one message: the file's name, then the reader's error on a new line.
    ASSERT_EQ(prompts.MessagesSoFar().size(), 1u);
    EXPECT_EQ(prompts.MessagesSoFar()[0], "Could not open broken.json.\n" + fault);
    // Nothing of the partly read design lands: the count, the newest screen and the caption are
    // all unchanged.
    EXPECT_EQ(dlg->Screens().Count(), count);
    EXPECT_EQ(NewestScreen(), before);
    EXPECT_EQ(dlg->GetWindowText(), caption);
}

// The clipboard's line run by /bin/sh in the folder chosen, quillon-cli on the PATH.
TEST_F(DesignsFixture, CopiedCommandRendersTheSameScreenFromTheShell)
{
    PlaceQrAndFigure();
    // A pixel toggled: the base raster goes to a file the command names.
    dlg->Tools().OnClickedButtonDrawPixelToggler();
    // A click at (300, 5) toggles one pixel, which gives the screen a base raster as well as its
    // items.
    dlg->Tools().OnLButtonDown(MK_LBUTTON, {300, 5});
    dlg->Tools().OnLButtonUp(0, {300, 5});
    const Screen screen = NewestScreen();
    ASSERT_TRUE(screen.base.HasValue());

    // Cleared first, so the text read below can only come from this copy.
    QApplication::clipboard()->clear();
    // The chosen file names the PNG the command will write; the base raster is written beside it
    // as shot-base.bin.
    prompts.QueueFile(Path("shot.png"));
    Trigger(QStringLiteral("Copy as command"));
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
    const QString line = QApplication::clipboard()->text();
    // The line must start with the CLI's render subcommand, since RunShell puts only that binary's
    // folder ahead on PATH.
    ASSERT_TRUE(line.startsWith(QStringLiteral("quillon-cli render "))) << line.toStdString();
    ASSERT_TRUE(QFileInfo::exists(m_files.filePath("shot-base.bin")));

    RunShell(line);
    // Stops here if the command failed or timed out, since RunShell's ASSERTs only left the
    // helper.
    if (HasFatalFailure()) return;
    // The shell's PNG, read back as panel bits, must equal the in-process render of the same
    // screen.
    EXPECT_TRUE(SameFrame(PngFrame("shot.png"), RenderScreen(screen).pixels));
}

// A QR Code and a text placed, the QR Code's data changed and moved with the Select tool, the
// move undone and redone: the screen is what its design renders from the shell.
TEST_F(DesignsFixture, ItemsChangedWithTheSelectToolRenderTheSameFromTheShell)
{
    Click(IDC_RADIO_QRCODE);
    Type("Hi");
    // Coordinates typed before the commit place each item where given.
    TypeCoords("40, 30");
    Click(IDC_BUTTON_COMMIT);
    Click(IDC_RADIO_TEXT);
    Type("BAY 4");
    TypeCoords("150, 20");
    Click(IDC_BUTTON_COMMIT);
    ASSERT_EQ(NewestScreen().items.size(), 2u);

    QWidget* canvas = dlg->Canvas();
    QTest::mouseClick(dlg->GetDlgItem(IDC_BUTTON_SELECT), Qt::LeftButton);
    // (50, 40) lies inside the QR Code placed at (40, 30), so index 0 becomes the selection.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    ASSERT_EQ(dlg->Selection().Selection().Indices(), (std::vector<std::size_t>{0}));
    // Queued before Return because the item editor is modal: the event loop it runs fires this
    // timer, which types the new data and closes the editor.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<ItemEditorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        TypeOver(editor->DataBox(), QStringLiteral("LOT 0427"));
        QTest::keyClick(editor->DataBox(), Qt::Key_Return);
    });
    // Return opens the editor for the selected item and comes back once the timer has closed it.
    QTest::keyClick(canvas, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    const Screen moved = NewestScreen();
    // Ctrl+Z on the canvas must change the screen, and Ctrl+Y must restore exactly the moved one.
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(NewestScreen(), moved);
    QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(NewestScreen(), moved);
    // Decoding the newest frame shows the new data reached the drawn symbol, not only the item.
    const ReadResult read = Read(Newest(), ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.text, "LOT 0427");

    prompts.QueueFile(Path("label.json"));
    Trigger(QStringLiteral("Save Design..."));
    // The saved design rendered by the CLI must match the window's newest frame.
    RunShell(QStringLiteral("quillon-cli render --design label.json -o label.png"));
    if (HasFatalFailure()) return;
    EXPECT_TRUE(SameFrame(PngFrame("label.png"), Newest()));
}

} // namespace
