// The main window at start, its tooltips, the About box and closing.
#include "window/shell/CanvasChecks.h"
#include "window/shell/DialogFixture.h"

#include "drawing/Rectangle.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogTemplate.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "window/shell/CanvasWidget.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>

namespace {

// id must name a radio button, because the cast is not checked.
bool Checked(const CQuillonDlg& dlg, int id)
{
    return static_cast<QRadioButton*>(dlg.GetDlgItem(id))->isChecked();
}

// Runs action; the modal window it opens is handed to inspect, which must close it.
void WithModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inspect)
{
    bool seen = false;
    // A zero-delay timer fires only once an event loop runs, which is the modal window's own loop
    // started inside action, so inspect sees the open window.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        seen = true;
        // inspect must close the window, or the modal loop never ends and action never returns.
        inspect(modal);
    });
    action();
    // seen shows that the timer fired while action was running.
    EXPECT_TRUE(seen);
}

// Finds the caption and the OK button by their text, not by id.
void ExpectAboutBox(QWidget* modal)
{
    EXPECT_EQ(modal->windowTitle(), "About Quillon");
    bool hasText = false;
    for (QLabel* label : modal->findChildren<QLabel*>())
        hasText |= label->text() == "Quillon, Version 1.0";
    EXPECT_TRUE(hasText);
    QPushButton* ok = nullptr;
    for (QPushButton* b : modal->findChildren<QPushButton*>())
        if (b->text() == "OK") ok = b;
    ASSERT_NE(ok, nullptr);
    ok->click(); // OK closes the box
}

} // namespace

TEST_F(DialogFixture, StartsWithItsCaptionTheTextModeAndAWhiteCanvas)
{
    // The trailing space is part of the expected caption.
    EXPECT_EQ(dlg->GetWindowText(), "Zelmont E-Ink Demo ");
    EXPECT_TRUE(Checked(*dlg, IDC_RADIO_TEXT));
    for (int id : {IDC_RADIO_PDF417, IDC_RADIO_QRCODE, IDC_RADIO_ITOF, IDC_RADIO_IMAGES})
        EXPECT_FALSE(Checked(*dlg, id)) << id;
    // Mode 3 goes with the Text radio being the checked mode.
    EXPECT_EQ(dlg->Placement().Mode(), 3);
    EXPECT_TRUE(Checked(*dlg, IDC_RADIO_PAGE1));

    // The start values are in the controls; the screen count shows the history's count.
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATIC_SCREEN_COUNT),
              std::to_string(dlg->Screens().m_nScreensShown));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_COORDS), "0, 0");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_ZOOM_COORDS), "0, 0");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_VCOM), "-2.93");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_ICON_NUMBER), "0");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATIC_ICON_POSITION), "");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_BUTTON_BACKLIGHT), "Turn Backlight On");
    EXPECT_EQ(dlg->Tools().Tool(), 0);
    EXPECT_EQ(dlg->Zoom().m_nZoomCode, 0x33);
    EXPECT_FALSE(dlg->windowIcon().isNull());
    EXPECT_TRUE(dlg->acceptDrops());

    // The canvas sits at the client origin, 320 x 240, white; so is the canvas bitmap.
    ASSERT_NE(dlg->Canvas(), nullptr);
    EXPECT_EQ(dlg->Canvas()->geometry(), QRect(0, 0, 320, 240));
    // Converted to RGB32 so pixel() gives 0xAARRGGBB with full alpha, and white reads as
    // 0xFFFFFFFF.
    const QImage shown = dlg->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab is scaled by the device pixel ratio, so the loop below walks every device pixel.
    ASSERT_EQ(shown.size(), QSize(320, 240) * shown.devicePixelRatio());
    int nonWhite = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) nonWhite += shown.pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_EQ(nonWhite, 0);
    // The buffer starts zeroed, so a copy that came up short would leave bytes at 0 and fail the
    // count.
    PanelFrame bits{};
    dlg->m_bmpCanvas.GetBitmapBits(bits.size(), bits.data());
    // Every byte of the frame has to come back as 0xFF.
    EXPECT_EQ(std::count(bits.begin(), bits.end(), 0xFF), kPanelFrameBytes);
}

TEST_F(DialogFixture, ToolButtonsTakeTheirPictureSizeAtTheirPlaces)
{
    const DialogTemplate& main = *FindDialogTemplate(IDD_QUILLON_DIALOG);
    const std::pair<int, BitmapButton*> tools[] = {
        {1001, dlg->Tools().m_ctlDrawOpenRect},    {1003, dlg->Tools().m_ctlDrawFilledRect},
        {1005, dlg->Tools().m_ctlDrawOpenEllipse}, {1004, dlg->Tools().m_ctlDrawFilledEllipse},
        {1006, dlg->Tools().m_ctlDrawLine},        {1070, dlg->Tools().m_ctlDrawPixelToggler},
        {1009, dlg->Tools().m_ctlDrawErase},
    };
    for (const auto& [id, member] : tools) {
        SCOPED_TRACE(id);
        ASSERT_EQ(member, dlg->GetDlgItem(id));
        const ControlTemplate& c = *FindControlTemplate(main, id);
        // 23 x 23 pixels instead of the 24 x 22 that the builder gives a 16 x 14 unit control;
        // only the corner comes from the template.
        EXPECT_EQ(member->geometry(),
                  QRect(DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), 23, 23));
    }
    // The other control members are attached too.
    EXPECT_EQ(dlg->m_ctlLoadImage, dlg->GetDlgItem(IDC_BUTTON_LOAD_IMAGE));
    EXPECT_EQ(dlg->m_ctlSaveImage, dlg->GetDlgItem(IDC_BUTTON_SAVE_IMAGE));
    EXPECT_EQ(dlg->m_ctlCommit, dlg->GetDlgItem(IDC_BUTTON_COMMIT));
    EXPECT_EQ(dlg->m_ctlRollBack, dlg->GetDlgItem(IDC_BUTTON_ROLL_BACK));
    EXPECT_EQ(dlg->Zoom().m_ctlActivateZoom, dlg->GetDlgItem(IDC_BUTTON_ACTIVATE_ZOOM));
    EXPECT_EQ(dlg->Zoom().m_ctlEditZoomSeg, dlg->GetDlgItem(IDC_BUTTON_EDIT_ZOOM_SEG));
    // The progress pointer is cast to QWidget so the two pointer types can be compared.
    EXPECT_EQ(static_cast<QWidget*>(dlg->Boxes().progress), dlg->GetDlgItem(IDC_PROGRESS));
}

TEST_F(DialogFixture, TooltipsAreRegisteredInOrderAndShownOnHover)
{
    const std::pair<int, const char*> expected[] = {
        {1006, "Draw a line"},
        {1001, "Draw an empty rectangle"},
        {1003, "Draw a filled rectangle"},
        {1005, "Draw an empty ellipse"},
        {1004, "Draw a filled ellipse"},
        {1009, "Erase entire screen"},
        {1002, "Save a zel file"},
        {1000, "Load a bmp or zel file"},
        {1070, "Toggle pixel"},
        {1075, "Save screen to list"},
        {1102, "Roll back 1 screen"},
    };
    // Registration order differs from table order: the line tool comes first and the pixel toggler
    // after the two file buttons.
    const auto& tools = dlg->m_ToolTip.Tools();
    ASSERT_EQ(tools.size(), std::size(expected));
    for (std::size_t i = 0; i < tools.size(); ++i) {
        EXPECT_EQ(tools[i].control, dlg->GetDlgItem(expected[i].first)) << i;
        EXPECT_EQ(tools[i].text.toStdString(), expected[i].second) << i;
    }
    EXPECT_TRUE(dlg->m_ToolTip.IsActive());

    QWidget* load = dlg->GetDlgItem(IDC_BUTTON_LOAD_IMAGE);
    // Sending a ToolTip help event does what a hover does, with no mouse movement needed.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), load->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(load, &hover);
    EXPECT_EQ(QToolTip::text(), "Load a bmp or zel file");
    // Hidden so the tooltip does not carry over into later tests.
    QToolTip::hideText();
}

TEST_F(DialogFixture, TheAboutBoxOpensFromTheWindowMenuAndFromF1)
{
    ASSERT_NE(dlg->WindowMenu(), nullptr);
    QList<QAction*> items;
    for (QAction* item : dlg->WindowMenu()->actions())
        if (!item->isSeparator()) items.push_back(item);
    ASSERT_EQ(items.size(), 10);
    // The tab separates the item text from the shortcut shown beside it.
    EXPECT_EQ(items[0]->text(), "Board Log\tF2");
    EXPECT_EQ(items[1]->text(), "Items\tF3");
    EXPECT_EQ(items[2]->text(), "Raise\tPgUp");
    EXPECT_EQ(items[3]->text(), "Lower\tPgDown");
    EXPECT_EQ(items[4]->text(), "Save Design...");
    EXPECT_EQ(items[5]->text(), "Open Design...");
    EXPECT_EQ(items[6]->text(), "Copy as command");
    EXPECT_EQ(items[7]->text(), "Board Font...");
    EXPECT_EQ(items[8]->text(), "Send and update");
    // The same text as the IDS_ABOUTBOX string.
    EXPECT_EQ(items[9]->text(), "&About Quillon...");
    WithModal([&] { items[9]->trigger(); }, ExpectAboutBox);
    WithModal([&] { QTest::keyClick(dlg.get(), Qt::Key_F1); }, ExpectAboutBox);
    // Closing the About box leaves the main window open.
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(DialogFixture, EscClosesTheWindow)
{
    Edit(IDC_EDIT_BARCODE_TEXT)->setFocus();
    QTest::keyClick(Edit(IDC_EDIT_BARCODE_TEXT), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    // Esc ends the window with IDCANCEL, while close() gives 0.
    EXPECT_EQ(dlg->result(), IDCANCEL);
}

TEST_F(DialogFixture, ClosingEndsTheWindow)
{
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 0);
}

TEST_F(DialogFixture, ClosingWithUnsavedScreensAsksFirstWithNoAsTheDefault)
{
    // Each drag with the filled rectangle tool adds a screen to the history, taking it from 1 to
    // 3, and 2 of those are unsaved.
    dlg->Tools().OnClickedButtonDrawFilledRect();
    Drag(*dlg, {10, 10}, {50, 40});
    Drag(*dlg, {60, 10}, {90, 40});
    ASSERT_EQ(dlg->Screens().Count(), 3);

    // Esc in a text box: asked, and the unanswered question keeps the window (No).
    Edit(IDC_EDIT_BARCODE_TEXT)->setFocus();
    QTest::keyClick(Edit(IDC_EDIT_BARCODE_TEXT), Qt::Key_Escape);
    // No choice is queued, so the question goes unanswered, which is taken as No.
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    const QuestionRequest& asked = prompts.AskedSoFar()[0].question;
    EXPECT_EQ(asked.text, "Close Quillon? 2 screens have not been saved.");
    ASSERT_EQ(asked.buttons.size(), 2u);
    // Both the default button and the Esc button are No, so pressing Enter or Esc at the question
    // keeps the window.
    EXPECT_EQ(asked.buttons[asked.defaultButton], "&No");
    EXPECT_EQ(asked.buttons[asked.cancelButton], "&No");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Screens().Count(), 3);

    // The close box (and Alt+F4): No again keeps it; a rollback leaves one screen to lose.
    prompts.QueueChoice(1);
    // Choice 1 is No and is used up by this close; the close after the rollback has nothing queued
    // and falls back to No as well.
    EXPECT_FALSE(dlg->close());
    EXPECT_TRUE(dlg->isVisible());
    // Rolling back takes the history from 3 screens to 2, leaving one unsaved.
    dlg->OnEditUndo();
    EXPECT_FALSE(dlg->close());
    EXPECT_EQ(prompts.AskedSoFar().back().question.text,
              "Close Quillon? 1 screen has not been saved.");

    // Yes ends it.
    prompts.QueueChoice(0);
    EXPECT_TRUE(dlg->close());
    EXPECT_FALSE(dlg->isVisible());
    // Four questions: the Esc, the two refused closes, and this one.
    EXPECT_EQ(prompts.AskedSoFar().size(), 4u);
}

TEST_F(DialogFixture, NothingToLoseClosesWithoutAsking)
{
    QTemporaryDir dir;
    dlg->Tools().OnClickedButtonDrawFilledRect();
    Drag(*dlg, {10, 10}, {50, 40});
    // Saved: nothing is asked.
    prompts.QueueFile(dir.filePath("screen.zel").toStdString());
    static_cast<QPushButton*>(dlg->GetDlgItem(IDC_BUTTON_SAVE_IMAGE))->click();
    // Clears what was asked so far, so the check below sees only what the close asks.
    prompts.Clear();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(prompts.AskedSoFar().empty());
}

TEST_F(DialogFixture, MouseBesideTheCanvasReachesTheHandlersInClientCoordinates)
{
    // 321, 241 lies just past the 320 x 240 canvas, so the window's own mouse handling takes the
    // press.
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, QPoint(321, 241));
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, QPoint(322, 242));
    // The canvas is at the client origin, so its local 7, 9 is also 7, 9 in client coordinates.
    QTest::mousePress(dlg->Canvas(), Qt::RightButton, {}, QPoint(7, 9));
    QTest::mouseRelease(dlg->Canvas(), Qt::RightButton, {}, QPoint(7, 9)); // not taken
    // The right release on the canvas is not passed on, so only three events are recorded.
    ASSERT_EQ(dlg->mouse.size(), 3u);
    EXPECT_EQ(dlg->mouse[0].kind, MouseInput::Kind::LeftDown);
    EXPECT_EQ(dlg->mouse[0].point, (Point{321, 241}));
    EXPECT_EQ(dlg->mouse[0].flags, MK_LBUTTON);
    EXPECT_EQ(dlg->mouse[1].kind, MouseInput::Kind::LeftUp);
    EXPECT_EQ(dlg->mouse[1].point, (Point{322, 242}));
    EXPECT_EQ(dlg->mouse[2].kind, MouseInput::Kind::RightDown);
    EXPECT_EQ(dlg->mouse[2].point, (Point{7, 9}));
}
