// The zoom segment in the window: switching it on and off, moving it with its box and
// arrows, its dotted frame, the zoom window's life, its magnified view, drawing through it,
// and what saving, committing and sending do while the segment is framed.
#include "window/segments/ZoomWindowFixture.h"

#include <algorithm>

namespace {

// A white canvas with the dotted frame of the segment at (x, y) drawn as the repaint draws it.
PanelFrame DottedFrameAt(int x, int y)
{
    PanelFrame white = WhiteFrame();
    Bitmap bitmap(kCanvasWidth, kCanvasHeight, 1, white.data());
    DeviceContext dc(&bitmap);
    dc.SelectPen(Pen(PS_DOT, 1, RGB(0, 0, 0)));
    dc.SelectBrush(StockBrush(NULL_BRUSH));
    dc.Rectangle(x, y, x + 32, y + 32);
    PanelFrame out;
    bitmap.GetBitmapBits(out.size(), out.data());
    return out;
}

} // namespace

using ZoomWindowTest = ZoomWindowFixture;

TEST_F(ZoomWindowTest, ActivateZoomTogglesCaptionAndDottedFrameOverTheCanvas)
{
    EXPECT_EQ(Text(IDC_BUTTON_ACTIVATE_ZOOM), "Activate Zoom");
    ActivateZoomAt("40, 8");
    EXPECT_EQ(Text(IDC_BUTTON_ACTIVATE_ZOOM), "De-Activate Zoom");
    EXPECT_EQ(dlg->Zoom().m_zoomSegment.m_rect, (Rect{40, 8, 72, 40}));
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), DottedFrameAt(40, 8)));
    // Dots of three pixels from the top-left corner; the frame is no part of the canvas.
    EXPECT_TRUE(WindowBlack(*dlg, 42, 8));
    EXPECT_FALSE(WindowBlack(*dlg, 43, 8));
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), WhiteFrame()));

    Click(IDC_BUTTON_ACTIVATE_ZOOM);
    EXPECT_EQ(Text(IDC_BUTTON_ACTIVATE_ZOOM), "Activate Zoom");
    EXPECT_EQ(dlg->Zoom().m_bZoomActive, 0);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), WhiteFrame()));
}

TEST_F(ZoomWindowTest, FrameShowsOverBlackContentWithWhiteGaps)
{
    dlg->Tools().OnClickedButtonDrawFilledRect();
    Drag(*dlg, {20, 0}, {100, 60});
    ActivateZoomAt("40, 8");
    // Along the top edge the dots stay black and the gaps between them turn white.
    EXPECT_TRUE(WindowBlack(*dlg, 40, 8));
    EXPECT_TRUE(WindowBlack(*dlg, 42, 8));
    EXPECT_FALSE(WindowBlack(*dlg, 43, 8));
    EXPECT_FALSE(WindowBlack(*dlg, 45, 8));
    EXPECT_TRUE(WindowBlack(*dlg, 46, 8));
    // Inside and outside the frame the black content is untouched, and the canvas holds no
    // part of the frame.
    EXPECT_TRUE(WindowBlack(*dlg, 50, 20));
    EXPECT_TRUE(WindowBlack(*dlg, 30, 8));
    EXPECT_TRUE(FrameBlack(CanvasBits(*dlg), 43, 8));
}

TEST_F(ZoomWindowTest, TypedCornerIsClampedForUseWhileTheBoxKeepsTheText)
{
    ActivateZoomAt("0, 0");
    SetText(IDC_EDIT_ZOOM_COORDS, "300, 250");
    EXPECT_EQ(dlg->Zoom().m_strZoomCoords, "288, 208");
    EXPECT_EQ(Text(IDC_EDIT_ZOOM_COORDS), "300, 250");
    EXPECT_EQ(dlg->Zoom().m_zoomSegment.m_rect, (Rect{288, 208, 320, 240}));
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), DottedFrameAt(288, 208)));

    // The next read of the controls takes the typed text again; the segment stays the
    // square framed on the panel.
    dlg->RefreshWindow();
    EXPECT_EQ(dlg->Zoom().m_strZoomCoords, "300, 250");
    EXPECT_EQ(dlg->Zoom().m_zoomSegment.m_rect, (Rect{288, 208, 320, 240}));
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), DottedFrameAt(288, 208)));

    const std::pair<const char*, const char*> typed[] = {
        {"40", "0, 40"}, // no comma: the number is y
        {"-5, 7", "0, 7"}, {"abc", "0, 0"}, {" 12 ,  34", "12, 34"}, {"99999999999, 5", "288, 5"},
    };
    for (const auto& [text, used] : typed) {
        SetText(IDC_EDIT_ZOOM_COORDS, text);
        EXPECT_EQ(dlg->Zoom().m_strZoomCoords, used) << text;
    }
}

TEST_F(ZoomWindowTest, ArrowsMoveTheSegmentAndStopAtTheCanvasEdges)
{
    struct Case
    {
        const char* from;
        int spin;
        int delta; // -1: the right or the up arrow
        const char* to;
    };
    const Case cases[] = {
        {"288, 100", IDC_SPIN_ZOOM_X, -1, "288, 100"}, // right arrow at the right edge
        {"100, 0", IDC_SPIN_ZOOM_Y, -1, "100, 0"},     // up arrow at the top
        {"100, 50", IDC_SPIN_ZOOM_X, -1, "101, 50"},
        {"100, 50", IDC_SPIN_ZOOM_X, +1, "99, 50"},
        {"0, 50", IDC_SPIN_ZOOM_X, +1, "0, 50"},
        {"100, 50", IDC_SPIN_ZOOM_Y, -1, "100, 49"},
        {"100, 50", IDC_SPIN_ZOOM_Y, +1, "100, 51"},
        {"100, 208", IDC_SPIN_ZOOM_Y, +1, "100, 208"},
    };
    ActivateZoomAt("0, 0");
    for (const Case& c : cases) {
        SetText(IDC_EDIT_ZOOM_COORDS, c.from);
        ClickArrow(c.spin, c.delta);
        EXPECT_EQ(dlg->Zoom().m_strZoomCoords, c.to) << c.from << " " << c.spin << " " << c.delta;
        EXPECT_EQ(Text(IDC_EDIT_ZOOM_COORDS), c.to);
        EXPECT_EQ(dlg->Zoom().m_zoomSegment.m_rect.left, ParseCoords(c.to).x);
    }
}

TEST_F(ZoomWindowTest, AWaitingItemStoredUnderTheFrameIsStoredWithoutIt)
{
    // A black document waiting over the whole canvas hides black dots.
    PanelFrame black{};
    dlg->m_panelBitmap.SetBitmapBits(black.size(), black.data());
    dlg->Files().m_nLoadedWidth = kCanvasWidth;
    dlg->Files().m_nLoadedHeight = kCanvasHeight;
    dlg->Files().m_bSegmentLoaded = 1;
    dlg->Placement().m_nMode = 4;
    ActivateZoomAt("40, 8");
    dlg->Placement().m_nMode = 4;
    dlg->RedrawWindow();
    EXPECT_TRUE(WindowBlack(*dlg, 40, 8));

    // Stored as a figure's press stores it: the dots and their white gaps stay out.
    dlg->Tools().StoreWaitingItem();
    ASSERT_EQ(dlg->Screens().Count(), 2);
    const PanelFrame stored = *dlg->Screens().m_history.Newest()->pixels;
    EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(dlg->Zoom().m_bZoomActive, 1);
    EXPECT_TRUE(WindowBlack(*dlg, 40, 8)) << "the frame is drawn over the stored screen";
    EXPECT_FALSE(WindowBlack(*dlg, 43, 8)) << "a gap is white";
}

TEST_F(ZoomWindowTest, EditZoomSegOpensAndClosesTheWindow)
{
    OpenZoomWindow();
    CZoomDlg* zoom = Zoom();
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(dlg->Zoom().m_bZoomWindowOpen, 1);
    EXPECT_EQ(Text(IDC_BUTTON_EDIT_ZOOM_SEG), "Close Zoom Seg");
    EXPECT_EQ(zoom->windowTitle().toStdString(), "Edit Zoomed Segment");
    EXPECT_EQ(zoom->size(), QSize(360, 300));
    EXPECT_EQ(zoom->View()->geometry(), QRect(0, 0, 256, 256));
    EXPECT_FALSE(zoom->Controls().Find(IDCANCEL)->isVisible());
    EXPECT_EQ(zoom->pos().x(), dlg->frameGeometry().left());
    const QRect screen = zoom->screen()->availableGeometry();
    if (screen.bottom() >= 400 + zoom->frameGeometry().height())
        EXPECT_EQ(zoom->pos().y(), 400);
    else
        EXPECT_TRUE(screen.contains(zoom->frameGeometry().topLeft()));

    QPointer<CZoomDlg> watch(zoom);
    Click(IDC_BUTTON_EDIT_ZOOM_SEG);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(Zoom(), nullptr);
    EXPECT_EQ(dlg->Zoom().m_bZoomWindowOpen, 0);
    EXPECT_EQ(Text(IDC_BUTTON_EDIT_ZOOM_SEG), "Edit Zoom Seg");
}

TEST_F(ZoomWindowTest, ClosingFromTheZoomWindowLeavesItToTheMainWindow)
{
    const std::pair<const char*, std::function<void(CZoomDlg&)>> endings[] = {
        {"Done Editing",
         [](CZoomDlg& z) { qobject_cast<QPushButton*>(z.Controls().Find(IDOK))->click(); }},
        {"Esc (the hidden Cancel)", [](CZoomDlg& z) { QTest::keyClick(&z, Qt::Key_Escape); }},
        {"close box", [](CZoomDlg& z) { z.close(); }},
    };
    for (const auto& [name, end] : endings) {
        OpenZoomWindow();
        QPointer<CZoomDlg> zoom(Zoom());
        end(*zoom);
        // Closing: the window is still shown until the main window takes its message.
        EXPECT_EQ(dlg->Zoom().m_bZoomWindowOpen, 0) << name;
        EXPECT_EQ(Text(IDC_BUTTON_EDIT_ZOOM_SEG), "Edit Zoom Seg") << name;
        ASSERT_FALSE(zoom.isNull()) << name;
        EXPECT_TRUE(zoom->isVisible()) << name;
        QCoreApplication::processEvents();
        EXPECT_TRUE(zoom.isNull()) << name;
        EXPECT_EQ(Zoom(), nullptr) << name;
    }
}

TEST_F(ZoomWindowTest, WindowOpenedAgainBeforeTheClosingMessageStays)
{
    OpenZoomWindow();
    QPointer<CZoomDlg> first(Zoom());
    first->OnOK();
    // "Edit Zoom Seg" before the main window took the message: the closed one goes now.
    dlg->Zoom().OnClickedButtonEditZoomSeg();
    EXPECT_TRUE(first.isNull());
    QPointer<CZoomDlg> second(Zoom());
    ASSERT_FALSE(second.isNull());
    QCoreApplication::processEvents();
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(Zoom(), second.data());
    EXPECT_EQ(dlg->Zoom().m_bZoomWindowOpen, 1);
    EXPECT_EQ(Text(IDC_BUTTON_EDIT_ZOOM_SEG), "Close Zoom Seg");
}

TEST_F(ZoomWindowTest, ViewShowsTheSegmentEightTimesOrItsRedFrame)
{
    OpenZoomWindow();
    // Zoom inactive: white with the red frame.
    EXPECT_EQ(ViewPixel(0, 0), kRed);
    EXPECT_EQ(ViewPixel(255, 100), kRed);
    EXPECT_EQ(ViewPixel(100, 255), kRed);
    EXPECT_EQ(ViewPixel(128, 128), kWhite);

    ActivateZoomAt("64, 32");
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    Drag(*dlg, {66, 34}, {70, 38}); // canvas pixels 66..69 x 34..37
    EXPECT_TRUE(ViewBlockIs(2, 2, kBlack));
    EXPECT_TRUE(ViewBlockIs(5, 5, kBlack));
    EXPECT_TRUE(ViewBlockIs(6, 6, kWhite));
    EXPECT_TRUE(ViewBlockIs(1, 10, kWhite));
    // The dotted frame shows too: its first dots are the view's top-left blocks.
    EXPECT_TRUE(ViewBlockIs(0, 0, kBlack));
    EXPECT_TRUE(ViewBlockIs(3, 0, kWhite));

    // A corner typed past the edge (and read again) shows the square framed at the edge.
    SetText(IDC_EDIT_ZOOM_COORDS, "400, 400");
    dlg->RefreshWindow();
    dlg->Zoom().RedrawZoomWindow();
    EXPECT_EQ(dlg->Zoom().m_zoomSegment.m_rect, (Rect{288, 208, 320, 240}));
    EXPECT_TRUE(ViewBlockIs(0, 0, kBlack));
    EXPECT_TRUE(ViewBlockIs(2, 2, kWhite));
}

TEST_F(ZoomWindowTest, DrawingInTheViewDrawsOnTheCanvasAtOneEighth)
{
    ActivateZoomAt("64, 32");
    OpenZoomWindow();
    Click(IDC_BUTTON_DRAW_OPEN_RECT);
    QWidget* view = Zoom()->View();

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->Tools().Dragging());
    EXPECT_EQ(dlg->Tools().Anchor(), (Point{76, 37}));
    EXPECT_TRUE(Zoom()->IsCursorHeld());
    EXPECT_EQ(QWidget::mouseGrabber(), view);

    QTest::mouseMove(view, QPoint(200, 120));
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->Tools().Current(), (Point{89, 47}));
    // The rubber band is on the window from the anchor to the new point.
    EXPECT_TRUE(WindowBlack(*dlg, 76, 37));
    EXPECT_FALSE(WindowBlack(*dlg, 79, 37));

    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 120));
    EXPECT_FALSE(Zoom()->IsCursorHeld());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(dlg->Screens().Count(), 2);
    const PanelFrame drawn = FrameWith(CRectangle(76, 37, 89, 47, RGB(0, 0, 0), 2));
    EXPECT_TRUE(SameFrame(StoredScreens(*dlg).back(), drawn));
    // The view follows: the rectangle's corner is the block of canvas pixel (76, 37).
    EXPECT_TRUE(ViewBlockIs(76 - 64, 37 - 32, kBlack));
}

TEST_F(ZoomWindowTest, FractionalPointerPositionsTakeThePixelTheyLieIn)
{
    // On a high-density screen the view reports positions between its pixels: view point
    // (103.6, 47.6) lies in view pixel (103, 47), which shows canvas pixel (76, 37).
    ActivateZoomAt("64, 32");
    OpenZoomWindow();
    Click(IDC_BUTTON_DRAW_PIXEL_TOGGLER);
    QWidget* view = Zoom()->View();
    const QPointF at(103.6, 47.6);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->Tools().Anchor(), (Point{76, 37}));
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FrameBlack(CanvasBits(*dlg), 76, 37));
    EXPECT_FALSE(FrameBlack(CanvasBits(*dlg), 77, 38));
}

TEST_F(ZoomWindowTest, ClosedFromTheKeyboardBetweenPressAndReleaseIsNotUsedAfterItGoes)
{
    // The press is posted to the main window, Esc closes the zoom window (which posts its
    // close message) and the release comes in the same pass: the release delivers the posted
    // messages, the close among them, while the zoom window's own handler is still running.
    ActivateZoomAt("64, 32");
    OpenZoomWindow();
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    QPointer<CZoomDlg> zoom = Zoom();
    QWidget* view = zoom->View();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QTest::keyClick(zoom.data(), Qt::Key_Escape);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 120));
    EXPECT_EQ(dlg->Zoom().m_bZoomWindowOpen, 0);
    EXPECT_EQ(dlg->Zoom().m_pZoomDlg, nullptr);
    EXPECT_EQ(Text(IDC_BUTTON_EDIT_ZOOM_SEG), "Edit Zoom Seg");
    // The drag that began in the view still ends on the canvas.
    EXPECT_EQ(dlg->Screens().Count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(zoom.isNull());
    // A new window opens as usual.
    OpenZoomWindow();
    EXPECT_EQ(Text(IDC_BUTTON_EDIT_ZOOM_SEG), "Close Zoom Seg");
}

TEST_F(ZoomWindowTest, PointsOfAHeldPressStayInTheView)
{
    ActivateZoomAt("64, 32");
    OpenZoomWindow();
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    CZoomDlg& zoom = *Zoom();
    // Straight to the handlers: a pointer the windowing system left free goes past the view.
    zoom.OnLButtonDown(MK_LBUTTON, {240, 248});
    zoom.OnMouseMove(MK_LBUTTON, {400, 290});
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->Tools().Current(), (Point{95, 63}));
    // Released left of the view: at its left edge.
    zoom.OnLButtonUp(0, {-30, 100});
    const PanelFrame drawn = FrameWith(CFilledRectangle(64, 44, 94, 63, RGB(0, 0, 0)));
    EXPECT_TRUE(SameFrame(StoredScreens(*dlg).back(), drawn));
}

TEST_F(ZoomWindowTest, PressOutsideTheViewDoesNothing)
{
    ActivateZoomAt("64, 32");
    OpenZoomWindow();
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    const PanelFrame before = WindowBits(*dlg);
    QTest::mousePress(Zoom(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dlg->Tools().Dragging());
    EXPECT_FALSE(dlg->Tools().ButtonDown());
    EXPECT_FALSE(Zoom()->IsCursorHeld());
    QTest::mouseMove(Zoom(), QPoint(100, 100));
    QTest::mouseRelease(Zoom(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->Screens().Count(), 1);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), before));
}

TEST_F(ZoomWindowTest, CtrlZAndUndoInTheZoomWindowRollBackOneScreen)
{
    OpenZoomWindow();
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    Drag(*dlg, {10, 10}, {20, 20});
    Drag(*dlg, {30, 30}, {40, 40});
    ASSERT_EQ(dlg->Screens().Count(), 3);
    Zoom()->activateWindow();
    QTest::keyClick(Zoom(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg->Screens().Count(), 2);
    EXPECT_FALSE(FrameBlack(CanvasBits(*dlg), 35, 35));
    EXPECT_TRUE(FrameBlack(CanvasBits(*dlg), 15, 15));
    Zoom()->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(dlg->Screens().Count(), 1);
}

TEST_F(ZoomWindowTest, SaveImageWithZoomActiveWritesTheSegmentDocument)
{
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    Drag(*dlg, {44, 10}, {48, 12}); // columns 44..47 of rows 10 and 11
    ActivateZoomAt("40, 8");
    prompts.Clear();
    const std::vector<std::uint8_t> file = SaveImage("segment.zel");
    ASSERT_EQ(file.size(), 138u);
    EXPECT_EQ(prompts.MessagesSoFar().front(), "Saving Icon File (from location 40, 8)");
    const std::vector<std::uint8_t> header{0x02, 0x0A, 0x28, 0x00, 0x08,
                                           0x00, 0x48, 0x00, 0x28, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 10), header);
    // Row 2 of the segment is canvas row 10: columns 44..47 black; the frame is not saved.
    std::vector<std::uint8_t> rows(file.begin() + 10, file.end());
    EXPECT_EQ(rows[0], 0xFF);
    EXPECT_EQ(rows[2 * 4], 0xF0);
    EXPECT_EQ(rows[3 * 4], 0xF0);
    EXPECT_EQ(rows[4 * 4], 0xFF);
}

TEST_F(ZoomWindowTest, ASegmentTypedPastTheEdgeSavesTheSquareTheFrameShows)
{
    // Corner typed past the edge, then "Activate Zoom" (which reads the box again).
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    Drag(*dlg, {300, 220}, {304, 222}); // columns 300..303 of rows 220 and 221
    Type(IDC_EDIT_ZOOM_COORDS, "300, 250");
    Click(IDC_BUTTON_ACTIVATE_ZOOM);
    ASSERT_EQ(dlg->Zoom().m_bZoomActive, 1);
    EXPECT_EQ(Text(IDC_EDIT_ZOOM_COORDS), "300, 250");
    EXPECT_TRUE(WindowBlack(*dlg, 288, 208)) << "the frame's corner, on the panel";

    prompts.Clear();
    const std::vector<std::uint8_t> file = SaveImage("corner.zel");
    EXPECT_EQ(prompts.MessagesSoFar().front(), "Saving Icon File (from location 288, 208)");
    ASSERT_EQ(file.size(), 138u);
    const std::vector<std::uint8_t> header{0x02, 0x0A, 0x20, 0x01, 0xD0,
                                           0x00, 0x40, 0x01, 0xF0, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 10), header);
    // Rows 12 and 13 of the square are canvas rows 220 and 221: columns 300..303 are bits
    // 4..7 of the second byte.
    EXPECT_EQ(file[10 + 12 * 4 + 1], 0xF0);
    EXPECT_EQ(file[10 + 13 * 4 + 1], 0xF0);
    EXPECT_EQ(file[10 + 14 * 4 + 1], 0xFF);
}

TEST_F(ZoomWindowTest, CommitAndSendLeaveTheFrameOutAndKeepZoomActive)
{
    ActivateZoomAt("40, 8");
    Click(IDC_BUTTON_COMMIT); // Text mode, no text: a copy of the screen is stored
    ASSERT_EQ(dlg->Screens().Count(), 2);
    EXPECT_TRUE(SameFrame(StoredScreens(*dlg).back(), WhiteFrame()));
    EXPECT_EQ(dlg->Zoom().m_bZoomActive, 1);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), DottedFrameAt(40, 8)));

    Click(IDC_BUTTON_SEND_DISPLAY);
    ASSERT_FALSE(writes.empty());
    for (const AtWrite& w : writes) EXPECT_EQ(w.zoomActive, 0);
    PanelFrame ram{};
    ConvertWireToFrame(board.Memory().ram.data(), ram.data(), ram.size());
    EXPECT_TRUE(SameFrame(ram, WhiteFrame()));
    EXPECT_EQ(dlg->Zoom().m_bZoomActive, 1);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), DottedFrameAt(40, 8)));
}
