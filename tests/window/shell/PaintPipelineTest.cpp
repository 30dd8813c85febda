// The repaint: what the window shows from the layers and what the canvas keeps.
#include "window/shell/PaintFixture.h"

#include "drawing/Rectangle.h"
#include "platform/text/Coords.h"
#include "res/ResourceIds.h"

#include <QPainter>

TEST_F(PaintFixture, AFreshWindowShowsAWhiteCanvasAndHoldsOneWhiteScreen)
{
    EXPECT_EQ(Shown(), White());
    EXPECT_EQ(Canvas(), White());
    EXPECT_EQ(dlg->Screens().Count(), 1);
    EXPECT_EQ(dlg->Screens().m_history.Count(), 1);
    EXPECT_EQ(Newest(), White());
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATIC_SCREEN_COUNT), "1");
}

TEST_F(PaintFixture, ThePanelBitmapShowsAtEveryRepaintWhileItsFlagIsSet)
{
    PanelFrame black{};
    dlg->m_panelBitmap.SetBitmapBits(black.size(), black.data());
    dlg->Files().m_bShowPanelBitmap = 1;
    for (int i = 0; i < 3; ++i) {
        Repaint();
        EXPECT_EQ(BlackCount(Shown()), kPanelWidth * kPanelHeight) << "repaint " << i;
        EXPECT_EQ(Canvas(), Newest());
    }
    EXPECT_EQ(dlg->Screens().Count(), 1);
    dlg->Files().m_bShowPanelBitmap = 0;
    Repaint();
    EXPECT_EQ(Shown(), White());
}

TEST_F(PaintFixture, ABitmapFileIsDrawnAtTheCoordinatesAndCutAtTheCanvasEdges)
{
    // 400 x 300, all black; and white with black columns 20 and 25.
    const std::string black = SaveBitmap(Picture(400, 300, Qt::black), "black.bmp");
    QImage striped = Picture(400, 300, Qt::white);
    {
        QPainter p(&striped);
        p.fillRect(20, 0, 1, 300, Qt::black);
        p.fillRect(25, 0, 1, 300, Qt::black);
    }
    const std::string stripes = SaveBitmap(striped, "stripes.bmp");
    const std::string upper = SaveBitmap(Picture(400, 300, Qt::black), "UPPER.BMP");
    const std::string mixed = SaveBitmap(Picture(400, 300, Qt::black), "mixed.Bmp");
    const std::string other = SaveBitmap(Picture(400, 300, Qt::black), "black.bmp.old");

    struct Case
    {
        std::string path;
        const char* coords;
        int loaded;
        int blackPixels;
        Point firstBlack; // top-left black pixel expected, when any
        Point lastBlack;  // bottom-right
    };
    const Case cases[] = {
        {black, "100, 50", 1, 220 * 190, {100, 50}, {319, 239}},
        {upper, "100, 50", 1, 220 * 190, {100, 50}, {319, 239}},
        {mixed, "100, 50", 1, 220 * 190, {100, 50}, {319, 239}},
        {stripes, "-20, 0", 1, 2 * 240, {0, 0}, {5, 239}},
        {black, "0, 230", 1, 320 * 10, {0, 230}, {319, 239}},
        {black, "320, 0", 1, 0, {}, {}},
        {black, "100, 50", 0, 0, {}, {}}, // chosen by a drop only: not drawn
        {other, "100, 50", 1, 0, {}, {}},
        {files.filePath("missing.bmp").toStdString(), "100, 50", 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at " + c.coords);
        ShowBitmapFile(c.path, c.coords);
        dlg->Files().m_bBitmapLoaded = c.loaded;
        Repaint();
        const PanelFrame shown = Shown();
        EXPECT_EQ(BlackCount(shown), c.blackPixels);
        if (c.blackPixels) {
            EXPECT_TRUE(Black(shown, c.firstBlack.x, c.firstBlack.y));
            EXPECT_TRUE(Black(shown, c.lastBlack.x, c.lastBlack.y));
        }
        // A waiting bitmap is shown, not stored.
        EXPECT_EQ(dlg->Screens().Count(), 1);
        EXPECT_EQ(Canvas(), Newest());
    }
    ShowBitmapFile(black, "100, 50");
    Repaint();
    EXPECT_EQ(dlg->Files().m_ptBitmap, (Point{100, 50}));
}

TEST_F(PaintFixture, AFigureDrawnOverABitmapFileStoresBothAndEndsTheLayer)
{
    DrawBlock(150, 100); // a screen with a dot that the bitmap will lie over
    ASSERT_EQ(dlg->Screens().Count(), 2);

    // A white bitmap with one black row, over the dot.
    QImage picture = Picture(200, 100, Qt::white);
    for (int x = 0; x < 200; ++x) picture.setPixel(x, 10, qRgb(0, 0, 0));
    ShowBitmapFile(SaveBitmap(picture, "row.bmp"), "100, 50");
    Repaint();
    EXPECT_TRUE(Black(Shown(), 150, 100));
    EXPECT_TRUE(Black(Shown(), 120, 60));

    Draw(FigureShape::Rectangle, {10, 10}, {40, 40});
    EXPECT_EQ(dlg->Screens().Count(), 3);
    EXPECT_EQ(dlg->Files().m_bBitmapLoaded, 0);
    const PanelFrame stored = Newest();
    EXPECT_TRUE(Black(stored, 10, 10));   // the rectangle
    EXPECT_TRUE(Black(stored, 120, 60));  // the bitmap
    EXPECT_TRUE(Black(stored, 150, 100)); // and the screen beneath the bitmap, as shown
    EXPECT_EQ(Shown(), stored);
    EXPECT_EQ(Canvas(), stored);

    // The bitmap is part of that screen only: one screen back it is gone.
    dlg->OnEditUndo();
    EXPECT_EQ(dlg->Screens().Count(), 2);
    EXPECT_FALSE(Black(Shown(), 120, 60));
    EXPECT_TRUE(Black(Shown(), 150, 100));
}

TEST_F(PaintFixture, APlacedImageShowsWhereItLandsAndNothingWhollyLeftOrAbove)
{
    PanelFrame black{};
    dlg->m_panelBitmap.SetBitmapBits(black.size(), black.data());
    dlg->Files().m_nLoadedWidth = 32;
    dlg->Files().m_nLoadedHeight = 32;

    struct Case
    {
        const char* coords;
        int blackPixels;
    };
    const Case cases[] = {
        {"10, 20", 32 * 32}, {"-31, 0", 1 * 32}, {"300, 230", 20 * 10},
        {"-32, 0", 0},       {"-40, 10", 0},     {"10, -40", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coords);
        dlg->Files().m_bSegmentLoaded = 1;
        dlg->Placement().m_nMode = 4;
        dlg->Placement().m_strCoords = c.coords;
        Repaint();
        EXPECT_EQ(BlackCount(Shown()), c.blackPixels);
        const Point at = ParseCoords(c.coords);
        EXPECT_EQ(dlg->Files().m_rcLoadedSegment.left, at.x);
        EXPECT_EQ(dlg->Files().m_rcLoadedSegment.top, at.y);
        // Waiting for placement changes no screen.
        EXPECT_EQ(dlg->Screens().Count(), 1);
        EXPECT_EQ(Newest(), White());
        EXPECT_EQ(Canvas(), White());
    }
}

TEST_F(PaintFixture, WhileMinimisedTheIconIsDrawnAndTheCanvasIsNotComposed)
{
    dlg->showMinimized();
    ASSERT_TRUE(dlg->IsIconic());
    // Nothing is stored while the window shows no canvas.
    Draw(FigureShape::FilledRectangle, {0, 0}, {320, 240});
    EXPECT_EQ(dlg->Screens().Count(), 1);

    // The window's background, with the icon centred in the client area over it.
    const Bitmap& surface = dlg->WindowSurface();
    const QColor bg = dlg->palette().window().color();
    const COLORREF background = RGB(bg.red(), bg.green(), bg.blue());
    const Rect icon{(dlg->width() - 31) / 2, (dlg->height() - 31) / 2, 0, 0};
    const Rect box =
        Intersect({icon.left, icon.top, icon.left + 32, icon.top + 32}, {0, 0, 320, 240});
    int iconPixels = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool differs = surface.GetPixelColor(x, y) != background;
            if (box.Contains(x, y)) {
                iconPixels += differs;
            } else {
                ASSERT_FALSE(differs) << x << "," << y;
            }
        }
    if (!box.IsEmpty()) {
        EXPECT_GT(iconPixels, 0);
    }

    // Back from the icon, the canvas is composed again at once, and stores again.
    dlg->showNormal();
    ASSERT_FALSE(dlg->IsIconic());
    EXPECT_EQ(BlackCount(Shown()), 0);
    Draw(FigureShape::FilledRectangle, {0, 0}, {320, 240});
    EXPECT_EQ(dlg->Screens().Count(), 2);
    EXPECT_EQ(BlackCount(Shown()), kPanelWidth * kPanelHeight);
}

TEST_F(PaintFixture, ARolledBackScreenLeavesNothingBehindUnderARawPanelPicture)
{
    // A raw panel picture with a white half: what is drawn there shows, and a roll back
    // takes it away at once, the picture still shown over the screen before it.
    PanelFrame half = White();
    std::fill(half.begin(), half.begin() + half.size() / 2, std::uint8_t{0});
    dlg->m_panelBitmap.SetBitmapBits(half.size(), half.data());
    dlg->Files().m_bShowPanelBitmap = 1;
    Repaint();
    // (Two screens, so that the roll back leaves more than the first, which keeps what the
    // canvas shows.)
    DrawBlock(300, 200, 4, 4);
    DrawBlock(200, 200, 10, 10);
    ASSERT_TRUE(Black(Shown(), 205, 205));
    const int count = dlg->Screens().Count();

    dlg->OnEditUndo();
    EXPECT_EQ(dlg->Screens().Count(), count - 1);
    EXPECT_FALSE(Black(Shown(), 205, 205));
    EXPECT_TRUE(Black(Shown(), 301, 201));
    EXPECT_TRUE(Black(Shown(), 5, 5));
}
