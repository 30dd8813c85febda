// The drawing tools on the window's canvas: pressing, dragging the rubber band, the figure
// baked on release, the pixel toggler and erasing the whole screen.
#include "window/shell/CanvasChecks.h"
#include "window/shell/DialogFixture.h"

#include "drawing/FilledRectangle.h"
#include "drawing/Rectangle.h"
#include "res/ResourceIds.h"
#include "window/shell/CanvasWidget.h"

#include "platform/ui/BitmapButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>

namespace {

// The window as it should look with a rubber band drawn over it.
Bitmap WithRubberBand(const Bitmap& window, const CanvasTools& tools, bool ellipse, Point a,
                      Point b)
{
    // Builds the expected window by hand: a copy of the surface with one rubber band drawn on it
    // in the same way the tools are checked to draw it. The moving band is compared against this.
    Bitmap expected = window;
    DeviceContext dc(&expected);
    // R2_NOT inverts each pixel under the pen whatever the pen's colour. Drawing the same outline
    // a second time therefore restores the pixels, which is how an old band can vanish as a new
    // one appears.
    dc.SetROP2(R2_NOT);
    dc.SelectPen(tools.RubberPen());
    // The null brush leaves the inside untouched, so even the filled tools show only an outline
    // while dragging.
    dc.SelectBrush(StockBrush(NULL_BRUSH));
    if (ellipse)
        dc.Ellipse(a.x, a.y, b.x, b.y);
    else
        dc.Rectangle(a.x, a.y, b.x, b.y);
    return expected;
}

// Byte counts are compared first, so memcmp never reads past the end of the smaller bitmap.
bool SameBits(const Bitmap& a, const Bitmap& b)
{
    return a.SizeInBytes() == b.SizeInBytes() &&
           std::memcmp(a.Bits(), b.Bits(), a.SizeInBytes()) == 0;
}

} // namespace

TEST_F(DialogFixture, ChoosingAToolLeavesThePlacementModes)
{
    // Pairs each tool button id with the handler it should run, called through a member pointer so
    // every tool gets the same checks.
    const std::pair<int, void (CanvasTools::*)()> tools[] = {
        {IDC_BUTTON_DRAW_OPEN_RECT, &CanvasTools::OnClickedButtonDrawOpenRect},
        {IDC_BUTTON_DRAW_FILLED_RECT, &CanvasTools::OnClickedButtonDrawFilledRect},
        {IDC_BUTTON_DRAW_OPEN_ELLIPSE, &CanvasTools::OnClickedButtonDrawOpenEllipse},
        {IDC_BUTTON_DRAW_FILLED_ELLIPSE, &CanvasTools::OnClickedButtonDrawFilledEllipse},
        {IDC_BUTTON_DRAW_LINE, &CanvasTools::OnClickedButtonDrawLine},
        {IDC_BUTTON_DRAW_PIXEL_TOGGLER, &CanvasTools::OnClickedButtonDrawPixelToggler},
    };
    for (const auto& [id, handler] : tools) {
        // The mode is set to 3 before each handler. A reading of -1 afterwards then comes from
        // that handler itself and is not left over from the previous one.
        dlg->Placement().m_nMode = 3;
        (dlg->Tools().*handler)();
        EXPECT_EQ(dlg->Tools().Tool(), id);
        EXPECT_EQ(dlg->Placement().Mode(), -1) << id;
    }
    // The buttons reach the same handlers.
    static_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_BUTTON_DRAW_LINE))->click();
    // A real Qt click on the button shows that the signal is wired to the handler called directly
    // above.
    EXPECT_EQ(dlg->Tools().Tool(), IDC_BUTTON_DRAW_LINE);
}

TEST_F(DialogFixture, TheChosenToolStaysDownUntilAnotherToolOrAModeIsChosen)
{
    const auto button = [&](int id) { return qobject_cast<BitmapButton*>(dlg->GetDlgItem(id)); };
    const auto click = [&](int id) { static_cast<QAbstractButton*>(dlg->GetDlgItem(id))->click(); };
    // Lists every tool button, the eraser included, that reports itself chosen. The checks expect
    // either none or exactly one.
    const auto chosen = [&] {
        std::vector<int> ids;
        for (int id : {IDC_BUTTON_DRAW_OPEN_RECT, IDC_BUTTON_DRAW_FILLED_RECT,
                       IDC_BUTTON_DRAW_OPEN_ELLIPSE, IDC_BUTTON_DRAW_FILLED_ELLIPSE,
                       IDC_BUTTON_DRAW_LINE, IDC_BUTTON_DRAW_PIXEL_TOGGLER, IDC_BUTTON_DRAW_ERASE})
            if (button(id)->IsChosen()) ids.push_back(id);
        return ids;
    };
    EXPECT_TRUE(chosen().empty());
    click(IDC_BUTTON_DRAW_OPEN_RECT);
    EXPECT_EQ(chosen(), std::vector<int>{IDC_BUTTON_DRAW_OPEN_RECT});
    // The focus moving elsewhere leaves it down, and so do drawing and erasing.
    Edit(IDC_EDIT_BARCODE_TEXT)->setFocus();
    Drag(*dlg, {10, 10}, {40, 30});
    click(IDC_BUTTON_DRAW_ERASE);
    // Moving the focus, dragging a figure and clicking the eraser all leave the open-rectangle
    // button chosen. The eraser never becomes the chosen one.
    EXPECT_EQ(chosen(), std::vector<int>{IDC_BUTTON_DRAW_OPEN_RECT});
    // Shown with its down picture.
    const QImage shown = button(IDC_BUTTON_DRAW_OPEN_RECT)->grab().toImage();
    const QImage down(QString("%1/DRAWOPENRECTD.pbm").arg(kToolPictureDirectory));
    // The grab is scaled to the 23 by 23 picture, and both images are converted to one 32-bit
    // format. A 1-bit picture and a widget capture can then be compared pixel for pixel.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32).scaled(down.size()),
              down.convertToFormat(QImage::Format_RGB32));
    click(IDC_BUTTON_DRAW_LINE);
    EXPECT_EQ(chosen(), std::vector<int>{IDC_BUTTON_DRAW_LINE});
    // A placement mode takes over.
    click(IDC_RADIO_QRCODE);
    // Choosing a placement mode clears the chosen tool. Choosing a tool afterwards makes it chosen
    // again.
    EXPECT_TRUE(chosen().empty());
    click(IDC_BUTTON_DRAW_PIXEL_TOGGLER);
    EXPECT_EQ(chosen(), std::vector<int>{IDC_BUTTON_DRAW_PIXEL_TOGGLER});
}

TEST_F(DialogFixture, ToolButtonsShowTheirFourOneBitPictures)
{
    const std::pair<int, const char*> tools[] = {
        {IDC_BUTTON_DRAW_OPEN_RECT, "DRAWOPENRECT"},
        {IDC_BUTTON_DRAW_FILLED_RECT, "DRAWFILLEDRECT"},
        {IDC_BUTTON_DRAW_FILLED_ELLIPSE, "DRAWFILLEDELLIPSE"},
        {IDC_BUTTON_DRAW_OPEN_ELLIPSE, "DRAWOPENELLIPSE"},
        {IDC_BUTTON_DRAW_LINE, "DRAWLINE"},
        {IDC_BUTTON_DRAW_PIXEL_TOGGLER, "DRAWPIXELTOGGLER"},
        {IDC_BUTTON_DRAW_ERASE, "DRAWERASE"},
    };
    for (const auto& [id, name] : tools) {
        SCOPED_TRACE(name);
        auto* button = qobject_cast<BitmapButton*>(dlg->GetDlgItem(id));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->HasPictures());
        std::vector<QImage> states;
        // Each tool has four picture files, named by adding a suffix to the tool's name. The "D"
        // file is the down picture used above.
        for (const char* state : {"U", "D", "F", "X"}) {
            const QImage picture(QString("%1/%2%3.pbm").arg(kToolPictureDirectory, name, state));
            // Every picture must be exactly 23 by 23 pixels at one bit per pixel.
            ASSERT_EQ(picture.size(), QSize(23, 23)) << state;
            EXPECT_EQ(picture.depth(), 1) << state;
            states.push_back(picture);
        }
        // Four different pictures.
        for (std::size_t a = 0; a < states.size(); ++a)
            for (std::size_t b = a + 1; b < states.size(); ++b) EXPECT_NE(states[a], states[b]);
    }
}

// From the clamped corner below, the canvas ends at (320, 240). A press two pixels past it still
// counts, but three pixels past it is refused.
TEST_F(DialogFixture, APressCountsUpToTwoPixelsPastTheCanvas)
{
    dlg->Tools().OnClickedButtonDrawOpenRect();
    const Bitmap before = dlg->WindowSurface();

    // Outside: no drag starts and no rubber band follows the mouse.
    dlg->Tools().OnLButtonDown(MK_LBUTTON, {323, 100});
    EXPECT_FALSE(dlg->Tools().Dragging());
    EXPECT_FALSE(dlg->Tools().ButtonDown());
    dlg->Tools().OnMouseMove(MK_LBUTTON, {200, 150});
    // With no drag under way, moving the mouse with the button held leaves the window surface
    // identical byte for byte.
    EXPECT_TRUE(SameBits(dlg->WindowSurface(), before));
    const int count = dlg->ScreenCount();
    dlg->Tools().OnLButtonUp(0, {200, 150});
    // A release after a refused press stores no screen and leaves the canvas white.
    EXPECT_EQ(dlg->ScreenCount(), count);
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), WhiteFrame()));

    // Just inside: anchored at the canvas corner.
    dlg->Tools().OnLButtonDown(MK_LBUTTON, {322, 242});
    // Worked example: the press at (322, 242) is 2 past each edge, so both the anchor and the
    // current point clamp to (320, 240).
    EXPECT_EQ(dlg->Tools().Anchor(), (Point{320, 240}));
    EXPECT_EQ(dlg->Tools().Current(), (Point{320, 240}));
    EXPECT_TRUE(dlg->Tools().Dragging());
    EXPECT_TRUE(dlg->Tools().ButtonDown());
}

TEST_F(DialogFixture, TheRubberBandFollowsTheMouseAndTheReleaseBakesTheFigure)
{
    dlg->Tools().OnClickedButtonDrawOpenRect();
    const int count = dlg->ScreenCount();
    dlg->Tools().OnLButtonDown(MK_LBUTTON, {50, 60});
    // The clean surface is captured after the press but before any move. It is the base for both
    // expected bands, so a band still visible from an earlier move would make the comparison fail.
    const Bitmap clean = dlg->WindowSurface();

    dlg->Tools().OnMouseMove(MK_LBUTTON, {30, 40});
    EXPECT_TRUE(SameBits(dlg->WindowSurface(),
                         WithRubberBand(clean, dlg->Tools(), false, {50, 60}, {30, 40})));
    // The old band goes as the new one comes.
    dlg->Tools().OnMouseMove(MK_LBUTTON, {10, 20});
    // Matching clean-plus-the-new-band shows the band to (30, 40) was inverted away before the
    // band to (10, 20) was drawn.
    EXPECT_TRUE(SameBits(dlg->WindowSurface(),
                         WithRubberBand(clean, dlg->Tools(), false, {50, 60}, {10, 20})));

    dlg->Tools().OnLButtonUp(0, {10, 20});
    EXPECT_FALSE(dlg->Tools().Dragging());
    // Only the release stores a screen; the press and the moves stored none.
    EXPECT_EQ(dlg->ScreenCount(), count + 1);
    // The corners are given in drag order, (50, 60) then (10, 20). The baked rectangle is black
    // with a pen width of 2.
    const PanelFrame expected = FrameWith(CRectangle(50, 60, 10, 20, RGB(0, 0, 0), 2));
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), expected));
    // The release updates both the canvas bits and the window surface to the same frame.
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), expected));

    // The ellipse tools drag an ellipse.
    dlg->Tools().OnClickedButtonDrawFilledEllipse();
    dlg->Tools().OnLButtonDown(MK_LBUTTON, {100, 100});
    const Bitmap start = dlg->WindowSurface();
    dlg->Tools().OnMouseMove(MK_LBUTTON, {140, 120});
    EXPECT_TRUE(SameBits(dlg->WindowSurface(),
                         WithRubberBand(start, dlg->Tools(), true, {100, 100}, {140, 120})));
    dlg->Tools().OnLButtonUp(0, {140, 120});
    EXPECT_EQ(dlg->ScreenCount(), count + 2);
}

TEST_F(DialogFixture, DraggingPastAnEdgeStopsAtIt)
{
    dlg->Tools().OnClickedButtonDrawFilledRect();
    dlg->Tools().OnLButtonDown(MK_LBUTTON, {300, 200});
    dlg->Tools().OnMouseMove(MK_LBUTTON, {400, 300});
    // Worked example: the move to (400, 300) clamps to the canvas corner (320, 240).
    EXPECT_EQ(dlg->Tools().Current(), (Point{320, 240}));
    dlg->Tools().OnLButtonUp(0, {500, 500});
    EXPECT_TRUE(
        SameFrame(CanvasBits(*dlg), FrameWith(CFilledRectangle(300, 200, 320, 240, RGB(0, 0, 0)))));
    // The clamped fill reaches the canvas's last pixel, (319, 239).
    EXPECT_TRUE(FrameBlack(CanvasBits(*dlg), 319, 239));
}

TEST_F(DialogFixture, WithoutAToolADragDrawsNothingAndTheReleaseStillRepaints)
{
    // At start no tool is chosen; after "Save Image" (here cancelled) none is either.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {
            // The queued result cancels the save, which is then expected to leave no tool chosen
            // (-1). Before that, at start, the tool reads 0.
            prompts.QueueMessageResult(IDCANCEL);
            dlg->Files().OnClickedButtonSaveImage();
        }
        EXPECT_EQ(dlg->Tools().Tool(), round == 0 ? 0 : -1);
        const int count = dlg->ScreenCount();
        dlg->Tools().OnLButtonDown(MK_LBUTTON, {10, 10});
        const Bitmap before = dlg->WindowSurface();
        dlg->Tools().OnMouseMove(MK_LBUTTON, {100, 100});
        EXPECT_TRUE(SameBits(dlg->WindowSurface(), before));
        // Something drawn on the window only: the repaint of the release removes it.
        dlg->WindowSurface().SetPixelColor(5, 5, RGB(0, 0, 0));
        dlg->Tools().OnLButtonUp(0, {100, 100});
        EXPECT_FALSE(WindowBlack(*dlg, 5, 5));
        // With no tool, the release stores no screen and the canvas stays white.
        EXPECT_EQ(dlg->ScreenCount(), count);
        EXPECT_TRUE(SameFrame(CanvasBits(*dlg), WhiteFrame()));
    }
}

TEST_F(DialogFixture, ThePixelTogglerInvertsOnePixelEachTime)
{
    dlg->Tools().OnClickedButtonDrawPixelToggler();
    const int count = dlg->ScreenCount();
    const auto click = [&](Point p) {
        dlg->Tools().OnLButtonDown(MK_LBUTTON, p);
        dlg->Tools().OnLButtonUp(0, p);
    };
    click({5, 7});
    PanelFrame black = WhiteFrame();
    // Worked example: the frame holds one bit per pixel, 40 bytes per row, with the leftmost pixel
    // in the top bit and white as a set bit. Pixel (5, 7) is bit 0x80 >> 5 = 0x04 of byte 7 * 40 =
    // 280, and clearing that bit makes it black.
    black[7 * 40] &= static_cast<std::uint8_t>(~(0x80 >> 5));
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), black));
    EXPECT_TRUE(WindowBlack(*dlg, 5, 7));
    EXPECT_EQ(dlg->Tools().LastPixel(), (Point{5, 7}));
    EXPECT_EQ(dlg->Tools().LastPixelColour(), RGB(0, 0, 0));
    // Each toggle stores one screen.
    EXPECT_EQ(dlg->ScreenCount(), count + 1);

    click({5, 7});
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), WhiteFrame()));
    EXPECT_FALSE(WindowBlack(*dlg, 5, 7));
    EXPECT_EQ(dlg->Tools().LastPixelColour(), RGB(255, 255, 255));
    EXPECT_EQ(dlg->ScreenCount(), count + 2);
    // Each state is a screen of its own: rolling back shows the black pixel again.
    dlg->OnEditUndo();
    // Undoing the second toggle brings back the stored screen in which (5, 7) is black.
    EXPECT_TRUE(FrameBlack(StoredScreens(*dlg).back(), 5, 7));
}

TEST_F(DialogFixture, TheMouseTakesThePixelAFractionalPositionLiesIn)
{
    // A high-density screen reports positions between pixels; (5.5, 7.75) lies in pixel
    // (5, 7), and that is the one the toggler inverts.
    dlg->Tools().OnClickedButtonDrawPixelToggler();
    QWidget* canvas = dlg->Canvas();
    // Builds real Qt press and release events at a fractional position, so the path from the
    // canvas widget down to the tool is exercised.
    const auto click = [&](QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, canvas->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &release);
    };
    click({5.5, 7.75});
    EXPECT_TRUE(FrameBlack(CanvasBits(*dlg), 5, 7));
    EXPECT_FALSE(FrameBlack(CanvasBits(*dlg), 6, 8));
    // Worked example: 6.99 and 8.5 both fall inside pixel (6, 8), not (7, 9).
    click({6.99, 8.5});
    EXPECT_TRUE(FrameBlack(CanvasBits(*dlg), 6, 8));
    EXPECT_FALSE(FrameBlack(CanvasBits(*dlg), 7, 9));
    // The mouse record keeps the whole-pixel point, not the fractional one.
    EXPECT_EQ(dlg->mouse.back().point, (Point{6, 8}));
}

TEST_F(DialogFixture, EraseLeavesAWhiteCanvasAndAFreshHistory)
{
    dlg->Tools().OnClickedButtonDrawFilledRect();
    Drag(*dlg, {10, 10}, {60, 50});
    Drag(*dlg, {100, 100}, {160, 150});
    ASSERT_GE(dlg->ScreenCount(), 3);
    // These fields are set by hand so the checks after the erase can show that the erase clears
    // each one.
    dlg->Files().m_strImagePath = "/nowhere/picture.bmp";
    dlg->Files().m_strFileName = "picture.bmp";
    dlg->Files().m_bBitmapLoaded = 1;
    dlg->Files().m_bShowPanelBitmap = 1;
    dlg->Files().m_bSegmentLoaded = 1;
    dlg->Placement().m_strBarcodeText = "12345";
    dlg->Placement().m_strCoords = "20, 30";
    dlg->SetWindowText("Zelmont E-Ink Demo picture.bmp");
    // UpdateData(false) pushes the member values into the controls, so the boxes hold the barcode
    // text and coordinates before the erase.
    dlg->UpdateData(false);

    prompts.QueueChoice(0); // Yes: the two screens drawn go
    static_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_BUTTON_DRAW_ERASE))->click();
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), WhiteFrame()));
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), WhiteFrame()));
    // The emptied history was started again by the erase's own repaint: one white screen.
    ASSERT_EQ(dlg->ScreenCount(), 1);
    EXPECT_TRUE(SameFrame(StoredScreens(*dlg).front(), WhiteFrame()));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATIC_SCREEN_COUNT), "1");
    EXPECT_EQ(dlg->Files().m_strImagePath, "");
    EXPECT_EQ(dlg->Files().m_strFileName, "");
    EXPECT_EQ(dlg->Files().m_bBitmapLoaded, 0);
    EXPECT_EQ(dlg->Files().m_bShowPanelBitmap, 0);
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 0);
    // The title keeps its text up to the file name and loses the name.
    EXPECT_EQ(dlg->GetWindowText(), "Zelmont E-Ink Demo ");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_BARCODE_TEXT), "");
    // The coordinates box goes back to "0, 0", not to an empty box.
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_COORDS), "0, 0");

    // Drawing goes on from the white screen.
    Drag(*dlg, {10, 10}, {20, 20});
    // One drag after the erase makes two screens: the white one and the new figure.
    EXPECT_EQ(dlg->ScreenCount(), 2);
}

TEST_F(DialogFixture, TheEraserAsksFirstWhenScreensWereStoredSinceTheLastSave)
{
    auto* eraser = static_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_BUTTON_DRAW_ERASE));
    // Nothing drawn yet: nothing to ask about.
    eraser->click();
    // With only the starting screen stored, the eraser erases without asking.
    EXPECT_TRUE(prompts.AskedSoFar().empty());

    dlg->Tools().OnClickedButtonDrawFilledRect();
    Drag(*dlg, {10, 10}, {60, 50});
    Drag(*dlg, {100, 100}, {160, 150});
    // Three screens are the starting white one plus the two drags. The question below counts only
    // the two drawn ones.
    ASSERT_EQ(dlg->ScreenCount(), 3);
    const PanelFrame drawn = CanvasBits(*dlg);

    // Unanswered (Esc, the close box) and No keep everything.
    eraser->click();
    prompts.QueueChoice(1);
    eraser->click();
    ASSERT_EQ(prompts.AskedSoFar().size(), 2u);
    const QuestionRequest& asked = prompts.AskedSoFar()[0].question;
    EXPECT_EQ(asked.text, "Erase the canvas and its 2 screens?");
    ASSERT_EQ(asked.buttons.size(), 2u);
    // Both the default and the cancel button are "No", so Enter and Esc each keep the drawing.
    EXPECT_EQ(asked.buttons[asked.defaultButton], "&No");
    EXPECT_EQ(asked.buttons[asked.cancelButton], "&No");
    EXPECT_EQ(dlg->ScreenCount(), 3);
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), drawn));
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), drawn));

    // One screen rolled back leaves one to lose; Yes erases.
    dlg->OnEditUndo();
    prompts.QueueChoice(0);
    eraser->click();
    // After one screen is rolled back, the text uses the singular "screen".
    EXPECT_EQ(prompts.AskedSoFar().back().question.text, "Erase the canvas and its 1 screen?");
    EXPECT_EQ(dlg->ScreenCount(), 1);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), WhiteFrame()));

    // Saved since: erased at once.
    Drag(*dlg, {10, 10}, {60, 50});
    QTemporaryDir dir;
    prompts.QueueFile(dir.filePath("saved.zel").toStdString());
    dlg->Files().OnClickedButtonSaveImage();
    // Clearing the prompts here means the check below sees only questions asked after the save.
    prompts.Clear();
    dlg->Tools().OnClickedButtonDrawFilledRect();
    eraser->click();
    // A save made after the last screen was stored means nothing would be lost, so no question is
    // asked.
    EXPECT_TRUE(prompts.AskedSoFar().empty());
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), WhiteFrame()));
}

TEST_F(DialogFixture, AToggledPixelStaysOutOfTheCanvasOnceItsScreenIsGone)
{
    const auto toggle = [&](Point p) {
        dlg->Tools().OnClickedButtonDrawPixelToggler();
        dlg->Tools().OnLButtonDown(MK_LBUTTON, p);
        dlg->Tools().OnLButtonUp(0, p);
    };
    auto* eraser = static_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_BUTTON_DRAW_ERASE));
    struct Case
    {
        const char* name;
        // Removes the screen that holds the toggled pixel, either by undo or by erasing.
        std::function<void()> takeItAway; // after the toggle of (5, 7)
        std::function<void()> next;       // the next screens stored
    };
    const Case cases[] = {
        {"rolled_back", [&] { dlg->OnEditUndo(); },
         [&] {
             // New toggles elsewhere store screens. None of them may carry the old black pixel at
             // (5, 7).
             toggle({100, 100});
             toggle({120, 120});
         }},
        {"erased",
         [&] {
             prompts.QueueChoice(0);
             eraser->click();
         },
         [&] {
             // The toggler stays the tool while Text mode commits copies of the screen.
             static_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_RADIO_TEXT))->click();
             dlg->Screens().OnClickedButtonCommit();
             dlg->Screens().OnClickedButtonCommit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case after the first starts from an erased, white canvas.
        if (&c != &cases[0]) {
            prompts.QueueChoice(0); // a white screen to start from
            eraser->click();
        }
        dlg->Tools().OnClickedButtonDrawFilledRect();
        Drag(*dlg, {200, 200}, {210, 210});
        toggle({5, 7});
        // The toggle stored a screen in which (5, 7) is black; this is the screen the case then
        // takes away.
        ASSERT_TRUE(FrameBlack(StoredScreens(*dlg).back(), 5, 7));
        c.takeItAway();
        EXPECT_FALSE(FrameBlack(CanvasBits(*dlg), 5, 7));
        c.next();
        // Every stored screen is checked, not just the last, so a copy of the removed pixel in any
        // of them fails the test.
        for (const PanelFrame& screen : StoredScreens(*dlg)) EXPECT_FALSE(FrameBlack(screen, 5, 7));
        EXPECT_FALSE(FrameBlack(CanvasBits(*dlg), 5, 7));
        EXPECT_FALSE(WindowBlack(*dlg, 5, 7));
    }
}
