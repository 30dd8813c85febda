// The screen history of the window: figures, rollbacks, Commit, Ctrl+Z and a full store.
#include "window/shell/PaintFixture.h"

#include "res/ResourceIds.h"

#include <QLineEdit>
#include <QTest>

namespace {

class HistoryFixture : public PaintFixture
{
protected:
    std::string CountText() const { return dlg->GetDlgItemText(IDC_STATIC_SCREEN_COUNT); }
    void ChooseMode(int radio, int mode) const
    {
        dlg->CheckRadioButton(IDC_RADIO_PDF417, IDC_RADIO_IMAGES, radio);
        dlg->Placement().m_nMode = mode;
    }
};

} // namespace

TEST_F(HistoryFixture, TwoFiguresMakeThreeScreensAndRollBackToWhite)
{
    DrawBlock(10, 10);
    DrawBlock(100, 100);
    EXPECT_EQ(dlg->Screens().Count(), 3);
    EXPECT_EQ(CountText(), "3");
    const PanelFrame both = Shown();
    EXPECT_TRUE(Black(both, 10, 10));
    EXPECT_TRUE(Black(both, 100, 100));
    EXPECT_EQ(Canvas(), both);

    struct Step
    {
        int count;
        bool first, second;
    };
    // The second figure goes; rolling back to the single screen changes nothing visible;
    // one more empties the list, which starts again with a white screen.
    const Step steps[] = {{2, true, false}, {1, true, false}, {1, false, false}};
    for (const Step& s : steps) {
        dlg->Screens().OnClickedButtonRollBack();
        SCOPED_TRACE(s.count);
        EXPECT_EQ(dlg->Screens().Count(), s.count);
        EXPECT_EQ(CountText(), std::to_string(s.count));
        EXPECT_EQ(Black(Shown(), 10, 10), s.first);
        EXPECT_EQ(Black(Shown(), 100, 100), s.second);
        EXPECT_EQ(Canvas(), Newest());
    }
    EXPECT_EQ(Shown(), White());
}

TEST_F(HistoryFixture, CommitInTextModeWithNoTextStoresACopyOfTheScreen)
{
    DrawBlock(40, 40);
    const PanelFrame before = Newest();
    ASSERT_EQ(dlg->Placement().Mode(), 3);
    ASSERT_TRUE(dlg->Placement().Text().empty());
    dlg->Screens().OnClickedButtonCommit();
    EXPECT_EQ(dlg->Screens().Count(), 3);
    EXPECT_EQ(Newest(), before);
    // Nothing is left to store at a later repaint.
    dlg->RedrawWindow();
    EXPECT_EQ(dlg->Screens().Count(), 3);
}

TEST_F(HistoryFixture, CommitInPdf417ModeWithNoTextStoresNothing)
{
    ChooseMode(IDC_RADIO_PDF417, 0);
    dlg->Screens().OnClickedButtonCommit();
    EXPECT_EQ(dlg->Screens().Count(), 1);
    EXPECT_EQ(CountText(), "1");
    dlg->RedrawWindow();
    EXPECT_EQ(dlg->Screens().Count(), 1);
}

TEST_F(HistoryFixture, CommitInImagesModeStoresThePlacedImageOrTheWaitingBitmap)
{
    PanelFrame black{};
    dlg->m_panelBitmap.SetBitmapBits(black.size(), black.data());
    ChooseMode(IDC_RADIO_IMAGES, 4);
    dlg->Files().m_bSegmentLoaded = 1;
    dlg->Files().m_nLoadedWidth = 32;
    dlg->Files().m_nLoadedHeight = 32;
    dlg->Placement().m_strCoords = "10, 20";
    dlg->UpdateData(false);
    dlg->Screens().OnClickedButtonCommit();
    EXPECT_EQ(dlg->Screens().Count(), 2);
    EXPECT_EQ(BlackCount(Newest()), 32 * 32);
    EXPECT_TRUE(Black(Newest(), 10, 20));
    EXPECT_TRUE(Black(Newest(), 41, 51));
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 0);
    dlg->RedrawWindow();
    EXPECT_EQ(dlg->Screens().Count(), 2);
    EXPECT_EQ(dlg->Files().m_strLoadedOrigin, "0, 0");
    EXPECT_EQ(Shown(), Newest());

    // A bitmap file waiting in Images mode is stored by Commit as it is shown.
    ShowBitmapFile(SaveBitmap(Picture(8, 8, Qt::black), "block.bmp"), "200, 100");
    dlg->Screens().OnClickedButtonCommit();
    EXPECT_EQ(dlg->Screens().Count(), 3);
    EXPECT_EQ(BlackCount(Newest()), 32 * 32 + 8 * 8);
    EXPECT_TRUE(Black(Newest(), 207, 107));
}

TEST_F(HistoryFixture, CtrlZRollsBackOneScreenFromATextBox)
{
    DrawBlock(5, 5);
    ASSERT_EQ(dlg->Screens().Count(), 2);
    QWidget* box = Edit(IDC_EDIT_COORDS);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg->Screens().Count(), 1);
    EXPECT_EQ(CountText(), "1");
    // The single screen left is the canvas as it stood: the block stays.
    EXPECT_TRUE(Black(Shown(), 5, 5));
}

TEST_F(HistoryFixture, TheScreenAfterAFullStoreDropsTheOldestButSlotZero)
{
    // Screens marked with their number in the first two bytes.
    auto marked = [](int n) {
        PanelFrame f = White();
        f[0] = static_cast<std::uint8_t>(n >> 8);
        f[1] = static_cast<std::uint8_t>(n);
        return f;
    };
    auto mark = [](const std::uint8_t* f) { return f[0] << 8 | f[1]; };
    for (int n = 1; n < History::kCapacity; ++n)
        dlg->Screens().RecordScreen(RasterScreen(marked(n)));
    ASSERT_EQ(dlg->Screens().Count(), History::kCapacity);

    dlg->Screens().RecordScreen(RasterScreen(marked(History::kCapacity)));
    EXPECT_EQ(dlg->Screens().Count(), History::kCapacity);
    EXPECT_EQ(dlg->Screens().m_history.Count(), History::kCapacity);
    EXPECT_EQ(mark(dlg->Screens().m_history.At(1).pixels->data()), 2);
    EXPECT_EQ(mark(dlg->Screens().m_history.Newest()->pixels->data()), History::kCapacity);
    EXPECT_EQ(CountText(), "500");

    Repaint();
    EXPECT_EQ(Canvas(), marked(History::kCapacity));
    dlg->OnEditUndo();
    EXPECT_EQ(dlg->Screens().Count(), History::kCapacity - 1);
    EXPECT_EQ(Canvas(), marked(History::kCapacity - 1));
}

TEST_F(HistoryFixture, FiguresStoredBeforeARepaintAreAllStored)
{
    // Normally each mouse release repaints at once; two figures stored before the window
    // repaints still become two screens, the second over the first.
    dlg->Screens().StoreFigure(FigureBetween(FigureShape::FilledRectangle, {0, 0}, {4, 4}));
    dlg->Screens().StoreFigure(FigureBetween(FigureShape::FilledRectangle, {50, 50}, {54, 54}));
    Repaint();
    EXPECT_EQ(dlg->Screens().Count(), 3);
    EXPECT_TRUE(Black(Newest(), 0, 0));
    EXPECT_TRUE(Black(Newest(), 50, 50));
    dlg->OnEditUndo();
    EXPECT_TRUE(Black(Shown(), 0, 0));
    EXPECT_FALSE(Black(Shown(), 50, 50));
}

TEST_F(HistoryFixture, RedoStepsForwardAgainUntilANewScreenIsStored)
{
    for (int i = 0; i < 4; ++i) DrawBlock(10 + 20 * i, 10);
    ASSERT_EQ(dlg->Screens().Count(), 5);
    const PanelFrame four = Shown();
    QWidget* box = Edit(IDC_EDIT_BARCODE_TEXT);
    box->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CountText(), "2");
    EXPECT_FALSE(Black(Shown(), 30, 10));

    // Ctrl+Y and Ctrl+Shift+Z step forward; the count shows where the canvas stands.
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CountText(), "3");
    EXPECT_TRUE(Black(Shown(), 30, 10));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(CountText(), "4");
    QWidget* ping = dlg->GetDlgItem(IDC_BUTTON_PING_TARGET);
    ping->setFocus();
    QTest::keyClick(ping, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CountText(), "5");
    box->setFocus();
    EXPECT_EQ(Shown(), four);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CountText(), "5") << "nothing more to bring back";
    EXPECT_TRUE(box->property("text").toString().isEmpty()) << "the keys type nothing";

    // A new screen after a rollback: the rolled-back ones are gone.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    DrawBlock(200, 200);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CountText(), "5");
    EXPECT_FALSE(Black(Shown(), 70, 10));
    EXPECT_TRUE(Black(Shown(), 200, 200));
}

TEST_F(HistoryFixture, RedoAtTheFullStoreBringsBackTheSameScreens)
{
    auto marked = [](int n) {
        PanelFrame f = White();
        f[0] = static_cast<std::uint8_t>(n >> 8);
        f[1] = static_cast<std::uint8_t>(n);
        return f;
    };
    for (int n = 1; n < History::kCapacity; ++n)
        dlg->Screens().RecordScreen(RasterScreen(marked(n)));
    ASSERT_EQ(dlg->Screens().Count(), History::kCapacity);
    for (int i = 0; i < 3; ++i) dlg->OnEditUndo();
    EXPECT_EQ(Canvas(), marked(History::kCapacity - 4));
    for (int i = 0; i < 3; ++i) dlg->OnEditRedo();
    EXPECT_EQ(dlg->Screens().Count(), History::kCapacity);
    EXPECT_EQ(CountText(), "500");
    EXPECT_EQ(Canvas(), marked(History::kCapacity - 1));
    dlg->OnEditRedo();
    EXPECT_EQ(dlg->Screens().Count(), History::kCapacity);

    // Storing at the limit drops the oldest after slot 0 as before, and redo has nothing.
    dlg->OnEditUndo();
    dlg->Screens().RecordScreen(RasterScreen(marked(History::kCapacity)));
    dlg->Screens().RecordScreen(RasterScreen(marked(History::kCapacity + 1)));
    dlg->OnEditRedo();
    EXPECT_EQ(dlg->Screens().Count(), History::kCapacity);
    Repaint();
    EXPECT_EQ(Canvas(), marked(History::kCapacity + 1));
}

TEST_F(HistoryFixture, RedoBringsNothingBackOnceRollBackHasEmptiedTheHistory)
{
    DrawBlock(10, 10);
    DrawBlock(30, 10);
    ASSERT_EQ(dlg->Screens().Count(), 3);
    QWidget* box = Edit(IDC_EDIT_BARCODE_TEXT);
    box->setFocus();
    // Two back to the single screen, one more empties the list: a white canvas.
    for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Shown(), White());
    ASSERT_EQ(CountText(), "1");

    for (int i = 0; i < 2; ++i) QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CountText(), "1");
    EXPECT_EQ(Shown(), White());
    EXPECT_EQ(Canvas(), White());
}

TEST_F(HistoryFixture, CtrlZInATextBoxRollsBackAScreenAndKeepsTheTyping)
{
    struct Case
    {
        int box;
        const char* typed;
        const char* shown; // what the box holds after the typing
    };
    // Boxes read at every change and boxes read only when a command runs alike; the PMIC
    // value box's offered "0x" is selected and typed over.
    const Case cases[] = {
        {IDC_EDIT_BARCODE_TEXT, "PART 4711", "PART 4711"},
        {IDC_EDIT_VCOM, "-3.25", "-3.25"},
        {IDC_EDIT_PMIC_VALUE, "1f", "1f"},
        {IDC_EDIT_ICON_NUMBER, "42", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A block of its own for each case, so that the one before cannot hide a missed rollback.
        const int y = 200 + 8 * static_cast<int>(&c - cases);
        DrawBlock(200, y);
        DrawBlock(250, y);
        const std::string count = CountText();
        QLineEdit* box = Edit(c.box);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        ASSERT_EQ(box->text().toStdString(), c.shown);

        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(CountText(), std::to_string(std::stoi(count) - 1));
        EXPECT_FALSE(Black(Shown(), 250, y));
        EXPECT_TRUE(Black(Shown(), 200, y));
        EXPECT_EQ(box->text().toStdString(), c.shown) << "every character typed is still there";

        // Ctrl+Y brings the screen back and leaves the text as it is.
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(CountText(), count);
        EXPECT_TRUE(Black(Shown(), 250, y));
        EXPECT_EQ(box->text().toStdString(), c.shown);
    }

    // Rolled back past the first screen, the history starts again; the typing stays.
    QLineEdit* vcom = Edit(IDC_EDIT_VCOM);
    vcom->setFocus();
    vcom->selectAll();
    QTest::keyClicks(vcom, "-1.75");
    for (int i = 0; i < 20 && Shown() != White(); ++i)
        QTest::keyClick(vcom, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CountText(), "1");
    EXPECT_EQ(vcom->text(), "-1.75");
    // The box's own editing goes on as usual.
    QTest::keyClick(vcom, Qt::Key_Backspace);
    EXPECT_EQ(vcom->text(), "-1.7");
}
