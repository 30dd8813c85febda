// The Select tool driven as a user drives it: its button and the S key, clicks and
// Shift+clicks on the canvas between whole pixels, a drag, the arrow keys, Delete, Page Up,
// Enter and a double click into the item's editor, Ctrl+C and Ctrl+V, and the Items window's
// rows. Every change is a screen Ctrl+Z takes back.
#include "window/barcode/PlacementFixture.h"

#include "screen/RenderScreen.h"
#include "support/DialogActions.h"
#include "window/edit/ItemEditorDialog.h"
#include "window/items/ItemClipboard.h"
#include "window/items/ItemsWindow.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/shell/CanvasChecks.h"
#include "window/shell/CanvasWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class SelectTool : public PlacementFixture
{
protected:
    void SetUp() override
    {
        PlacementFixture::SetUp();
        if (HasFatalFailure()) return;
        // A filled rectangle drawn with its tool, then a QR Code placed and committed: items 0
        // and 1 of the newest screen.
        dlg->Tools().OnClickedButtonDrawFilledRect();
        Drag(*dlg, {20, 20}, {60, 50});
        Click(IDC_RADIO_QRCODE);
        Type("Hi");
        TypeCoords("150, 30");
        Click(IDC_BUTTON_COMMIT);
        ASSERT_EQ(Items().size(), 2u);
        rect = Box(0);
        qr = Box(1);
        QTest::mouseClick(dlg->GetDlgItem(IDC_BUTTON_SELECT), Qt::LeftButton);
        ASSERT_TRUE(dlg->Tools().SelectChosen());
        // A click on an empty spot gives the canvas the keyboard, as it does for the user.
        QTest::mouseClick(CanvasWidgetOf(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 5));
        ASSERT_TRUE(CanvasWidgetOf()->hasFocus());
    }

    Screen NewestScreen() const { return dlg->Screens().m_history.Newest()->screen; }
    std::vector<ItemRef> Items() const { return NewestScreen().items; }
    // Where the composition drew item i of the newest screen.
    Rect Box(std::size_t i) const { return RenderScreen(NewestScreen()).items.at(i).box; }
    std::vector<std::size_t> Selected() const { return dlg->Selection().Selection().Indices(); }
    QWidget* CanvasWidgetOf() const { return dlg->Canvas(); }

    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QMouseEvent event(type, at, CanvasWidgetOf()->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(CanvasWidgetOf(), &event);
    }
    // A click where a high-resolution pointer puts it, between whole pixels.
    void ClickAt(QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    static QPointF Inside(const Rect& box)
    {
        return {box.left + box.Width() / 2 + 0.4, box.top + box.Height() / 2 + 0.7};
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) const
    {
        for (int i = 0; i < times; ++i) QTest::keyClick(CanvasWidgetOf(), key, modifiers);
    }
    // The window as the board would be sent it: without anything painted for the user alone.
    PanelFrame AsSent() const
    {
        PanelFrame frame{};
        dlg->CanvasAsShown().GetMonoDIBits(0, kPanelHeight, frame.data());
        return frame;
    }

    // Answers the next modal dialog of type D once it shows.
    template <class D> static void WhenOpened(std::function<void(D&)> answer)
    {
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }

    Rect rect;
    Rect qr;
};

TEST_F(SelectTool, ClicksAndShiftClicksChooseWhatIsMarkedOnTheWindowOnly)
{
    ClickAt(Inside(qr));
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{1}));
    ClickAt(Inside(rect), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0, 1}));

    // The boxes and handles are on the window; the stored screen, the canvas and what would be
    // sent are as the screen renders.
    const PanelFrame rendered = RenderScreen(NewestScreen()).pixels;
    EXPECT_FALSE(SameFrame(Shown(), rendered));
    EXPECT_TRUE(FrameBlack(Shown(), rect.left - 1, rect.top - 1)) << "a handle at the corner";
    EXPECT_TRUE(SameFrame(Newest(), rendered));
    EXPECT_TRUE(SameFrame(Canvas(), rendered));
    EXPECT_TRUE(SameFrame(AsSent(), rendered));

    ClickAt(Inside(rect), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{1}));
    ClickAt({300.5, 5.5}); // nothing there
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(SameFrame(Shown(), rendered));

    // Another tool leaves the selection behind; S on the canvas brings the tool back.
    ClickAt(Inside(qr));
    dlg->Tools().OnClickedButtonDrawLine();
    EXPECT_TRUE(Selected().empty());
    CanvasWidgetOf()->setFocus();
    Key(Qt::Key_S);
    EXPECT_TRUE(dlg->Tools().SelectChosen());
}

TEST_F(SelectTool, ADragMovesTheItemWhereThePointerWentAsOneScreen)
{
    const int screens = dlg->ScreenCount();
    const QPointF from = Inside(rect);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (const QPointF step : {QPointF(10.2, 5.6), QPointF(25.5, 30.1), QPointF(40.3, 60.2)}) {
        const QPointF at = from + step;
        Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    // The marks follow the pointer; nothing is stored before the release.
    EXPECT_EQ(dlg->ScreenCount(), screens);
    EXPECT_TRUE(FrameBlack(Shown(), rect.left + 40 - 1, rect.top + 60 - 1));
    Send(QEvent::MouseButtonRelease, from + QPointF(40.3, 60.2), Qt::LeftButton, Qt::NoButton);

    ASSERT_EQ(dlg->ScreenCount(), screens + 1);
    EXPECT_EQ(Box(0), (Rect{rect.left + 40, rect.top + 60, rect.right + 40, rect.bottom + 60}));
    EXPECT_EQ(Box(1), qr);
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0}));
    EXPECT_FALSE(FrameBlack(Newest(), rect.left, rect.top));
    EXPECT_TRUE(FrameBlack(Newest(), rect.left + 40, rect.top + 60));

    QTest::keyClick(CanvasWidgetOf(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Box(0), rect);
}

TEST_F(SelectTool, ARunOfNudgesIsOneScreenThatUndoTakesBackWhole)
{
    ClickAt(Inside(qr));
    const int screens = dlg->ScreenCount();
    Key(Qt::Key_Right, Qt::NoModifier, 5);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(dlg->ScreenCount(), screens + 1);
    EXPECT_EQ(Box(1), (Rect{qr.left + 5, qr.top + 10, qr.right + 5, qr.bottom + 10}));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg->ScreenCount(), screens);
    EXPECT_EQ(Box(1), qr);
    // The same items are there: the selection stays for the next nudge, which is a screen of
    // its own after the undo.
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{1}));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Box(1), (Rect{qr.left + 5, qr.top + 10, qr.right + 5, qr.bottom + 10}));
    Key(Qt::Key_Left);
    EXPECT_EQ(dlg->ScreenCount(), screens + 2);

    // A nudge after another change is not joined to it.
    ClickAt(Inside(rect));
    Key(Qt::Key_Up);
    EXPECT_EQ(dlg->ScreenCount(), screens + 3);
}

TEST_F(SelectTool, DeleteRaiseAndLowerEachMakeAScreen)
{
    const Screen before = NewestScreen();
    ClickAt(Inside(rect));
    Key(Qt::Key_PageUp);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[1], before.items[0]) << "the rectangle is drawn last";
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{1}));

    // The window menu's Lower does the same as Page Down.
    for (QAction* action : dlg->WindowMenu()->actions())
        if (action->text().startsWith(QStringLiteral("Lower"))) action->trigger();
    EXPECT_EQ(NewestScreen(), before);

    Key(Qt::Key_Delete);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0], before.items[1]);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(FrameBlack(Newest(), rect.left + 1, rect.top + 1));

    // Undo brings each screen back with what was selected on it.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(NewestScreen().items, before.items);
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Items()[1], before.items[0]);
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{1})) << "the raised rectangle";
    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Items().size(), 1u);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectTool, EnterEditsTheQrCodesDataWithAPreviewAndOkStoresIt)
{
    ClickAt(Inside(qr));
    const int screens = dlg->ScreenCount();
    bool previewed = false;
    WhenOpened<ItemEditorDialog>([&](ItemEditorDialog& editor) {
        ASSERT_NE(editor.DataBox(), nullptr);
        TypeOver(editor.DataBox(), QStringLiteral("LOT 0427"));
        // The canvas shows the edit while the editor is open; nothing is stored yet.
        const ReadResult shown = Read(Shown(), ZXing::BarcodeFormat::QRCode);
        previewed = shown.found && shown.text == "LOT 0427";
        EXPECT_EQ(dlg->ScreenCount(), screens);
        QTest::keyClick(editor.DataBox(), Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    EXPECT_TRUE(previewed);

    ASSERT_EQ(dlg->ScreenCount(), screens + 1);
    const auto* symbol = std::get_if<QrItem>(&Items()[1]->kind);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->data, "LOT 0427");
    const ReadResult read = Read(Newest(), ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.text, "LOT 0427");

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Read(Newest(), ZXing::BarcodeFormat::QRCode).text, "Hi");
}

TEST_F(SelectTool, EscInTheEditorOpenedByADoubleClickPutsTheItemBack)
{
    const int screens = dlg->ScreenCount();
    const PanelFrame before = Newest();
    WhenOpened<ItemEditorDialog>([](ItemEditorDialog& editor) {
        TypeOver(editor.DataBox(), QStringLiteral("Other"));
        QTest::keyClick(editor.DataBox(), Qt::Key_Escape);
    });
    QTest::mouseDClick(CanvasWidgetOf(), Qt::LeftButton, Qt::NoModifier, Inside(qr).toPoint());
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(dlg->ScreenCount(), screens);
    EXPECT_TRUE(SameFrame(Newest(), before));
    EXPECT_TRUE(SameFrame(AsSent(), before));
}

TEST_F(SelectTool, CopiedItemsPasteAsItemsThatFanOut)
{
    ClickAt(Inside(qr));
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(kItemsMimeType));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Items().size(), 4u);
    EXPECT_EQ(Box(2), (Rect{qr.left + 10, qr.top + 10, qr.right + 10, qr.bottom + 10}));
    EXPECT_EQ(Box(3), (Rect{qr.left + 20, qr.top + 20, qr.right + 20, qr.bottom + 20}));
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{3}));

    // Ctrl+D duplicates what is selected, and the copy is selected.
    ClickAt(Inside(rect));
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(Items().size(), 5u);
    EXPECT_EQ(Box(4), (Rect{rect.left + 10, rect.top + 10, rect.right + 10, rect.bottom + 10}));
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{4}));
}

TEST_F(SelectTool, TheEditMenuRunsWhatTheKeysRun)
{
    const auto trigger = [&](const char* entry) {
        QAction* action = dlg->MenuAction(QStringLiteral("Edit"), QString::fromUtf8(entry));
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
    };
    ClickAt(Inside(qr));
    trigger("Copy");
    trigger("Paste");
    ASSERT_EQ(Items().size(), 3u);
    EXPECT_EQ(Box(2), (Rect{qr.left + 10, qr.top + 10, qr.right + 10, qr.bottom + 10}));
    trigger("Duplicate");
    ASSERT_EQ(Items().size(), 4u);
    EXPECT_EQ(Box(3), (Rect{qr.left + 20, qr.top + 20, qr.right + 20, qr.bottom + 20}));
    trigger("Lower");
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{2}));
    trigger("Delete");
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_TRUE(Selected().empty());

    // The item entries name the keys the window takes for them and take none themselves:
    // Delete in a text box is the box's, with an item selected.
    QAction* remove = dlg->MenuAction(QStringLiteral("Edit"), QStringLiteral("Delete"));
    EXPECT_TRUE(remove->text().endsWith(QStringLiteral("\tDel"))) << remove->text().toStdString();
    EXPECT_TRUE(remove->shortcuts().isEmpty());
    ClickAt(Inside(qr));
    auto* coords = qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_EDIT_COORDS));
    coords->setFocus();
    coords->setCursorPosition(0);
    const QString typed = coords->text();
    QTest::keyClick(coords, Qt::Key_Delete);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(coords->text(), typed.mid(1));
}

TEST_F(SelectTool, CopyWithNothingSelectedGivesTheCanvasAsAPicture)
{
    ClickAt({300.5, 5.5});
    Key(Qt::Key_C, Qt::ControlModifier);
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.size(), QSize(kPanelWidth, kPanelHeight));
    PanelFrame copied = White();
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                copied[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
                    static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    EXPECT_TRUE(SameFrame(copied, Newest()));
}

TEST_F(SelectTool, APictureOnTheClipboardGoesThroughImportPicture)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(picture);
    bool opened = false;
    WhenOpened<ImportPictureDialog>([&](ImportPictureDialog& dialog) {
        opened = true;
        dialog.accept();
    });
    CanvasWidgetOf()->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
    // The picture waits to be placed, as a dropped picture does.
    EXPECT_EQ(dlg->PlacementMode(), kModeImages);
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 1);
}

TEST_F(SelectTool, TheItemsWindowsRowsAndTheCanvasSelectTogether)
{
    QTest::keyClick(dlg.get(), Qt::Key_F3);
    ItemsWindow* window = dlg->Designs().Window();
    ASSERT_NE(window, nullptr);
    QTableWidget* rows = window->ItemsTable();
    dlg->Tools().OnClickedButtonDrawLine();

    // A row chosen in the Items window is the item selected on the canvas, with its tool.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualItemRect(rows->item(0, 1)).center());
    EXPECT_TRUE(dlg->Tools().SelectChosen());
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0}));
    // And a click on the canvas chooses the row.
    ClickAt(Inside(qr));
    EXPECT_EQ(window->SelectedItem(), 1);
}

TEST_F(SelectTool, SampleValuesTypedInTheItemsWindowFillTheCanvasButNotTheScreen)
{
    // The QR Code's data made a template in its editor.
    ClickAt(Inside(qr));
    WhenOpened<ItemEditorDialog>([](ItemEditorDialog& editor) {
        TypeOver(editor.DataBox(), QStringLiteral("{serial}"));
        QCheckBox* box = editor.TemplateBox();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        QTest::keyClick(editor.DataBox(), Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    ASSERT_TRUE(Items()[1]->isTemplate);

    QTest::keyClick(dlg.get(), Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg->Designs().Window()));
    QTableWidget* variables = dlg->Designs().Window()->VariablesTable();
    ASSERT_EQ(variables->rowCount(), 1);
    const QRect cell = variables->visualItemRect(variables->item(0, 1));
    QTest::mouseClick(variables->viewport(), Qt::LeftButton, {}, cell.center());
    for (const char c : std::string("A-17")) {
        QTest::keyClick(QApplication::focusWidget(), c);
        QCoreApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();

    const ReadResult shown = Read(Shown(), ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(shown.found) << shown.error;
    EXPECT_EQ(shown.text, "A-17");
    // What is stored keeps the template, and so does what Save Design writes from it.
    EXPECT_EQ(std::get<QrItem>(Items()[1]->kind).data, "{serial}");
    EXPECT_EQ(Read(Newest(), ZXing::BarcodeFormat::QRCode).text, "{serial}");
}

} // namespace
