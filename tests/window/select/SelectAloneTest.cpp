// The Select tool on its own, over a stand-in for the main window: what clicks, drags, keys
// and the item commands ask of the window through the tool's view of it, without the dialog.
#include "window/select/SelectControl.h"

#include "platform/ui/ScriptedPrompts.h"
#include "screen/RenderScreen.h"
#include "window/items/ItemClipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window as the Select tool sees it: a history of screens (the newest last) that a test
// can step back and forth in, the tool chosen or not, and notes of what was asked.
class StandInWindow : public SelectWindow
{
public:
    StandInWindow()
    {
        Screen first;
        first.items = {ShareItem(FigureBetween(FigureShape::FilledRectangle, {20, 20}, {60, 50})),
                       ShareItem(FigureBetween(FigureShape::FilledEllipse, {100, 30}, {160, 90}))};
        screens.push_back(first);
    }

    QWidget* Widget() override { return nullptr; }
    Prompts& GetPrompts() const override { return prompts; }
    Screen NewestScreen() const override { return screens[newest]; }
    bool StoreEditedScreen(const Screen& screen, bool replaceNewest) override
    {
        screens.resize(newest + 1); // a store drops what could be brought back
        if (replaceNewest)
            screens.back() = screen;
        else
            screens.push_back(screen);
        newest = screens.size() - 1;
        ++stores;
        return true;
    }
    void RepaintCanvas() override { ++repaints; }
    void RedrawWindow() override { ++repaints; }
    bool SelectToolChosen() const override { return chosen; }
    void ChooseSelectTool() override { chosen = true; }
    const PanelFrame& ShownPicture() const override { return shown; }
    bool ImportPictureFile(const std::string& path) override
    {
        imported.push_back(path);
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::ReadOnly)) importedBytes = file.readAll();
        return true;
    }
    void ShowItemsNote(const std::string& text) override { notes.push_back(text); }
    void ShowSelectedRow(int index) override { rows.push_back(index); }
    std::map<std::string, std::string, std::less<>> Samples() const override { return {}; }

    std::vector<Screen> screens;
    std::size_t newest = 0;
    int stores = 0;
    int repaints = 0;
    bool chosen = true;
    PanelFrame shown{};
    std::vector<std::string> imported;
    QByteArray importedBytes;
    std::vector<std::string> notes;
    std::vector<int> rows;
    mutable ScriptedPrompts prompts;
};

class SelectAlone : public ::testing::Test
{
protected:
    // Undo and redo as the history does them, and the tool told of it as the window tells it.
    void Undo()
    {
        --window.newest;
        select.ScreensChanged();
    }
    void Redo()
    {
        ++window.newest;
        select.ScreensChanged();
    }
    Rect Box(std::size_t i) const
    {
        return RenderScreen(window.NewestScreen()).items.at(i).box;
    }
    std::vector<std::size_t> Selected() const { return select.Selection().Indices(); }

    StandInWindow window;
    SelectControl select{window};
};

TEST_F(SelectAlone, ClicksSelectAndADragMovesTheSelectionAsOneScreen)
{
    const Rect rect = Box(0);
    const Rect ellipse = Box(1);
    select.OnLButtonDown(MK_LBUTTON, {30, 30});
    select.OnLButtonUp(0, {30, 30});
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0}));
    EXPECT_EQ(window.rows.back(), 0) << "the Items window's row follows";
    select.OnLButtonDown(MK_LBUTTON | MK_SHIFT, {130, 60});
    select.OnLButtonUp(MK_SHIFT, {130, 60});
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(window.stores, 0) << "selecting changes no screen";

    // The marks follow the pointer while the button is held; the release stores one screen.
    select.OnLButtonDown(MK_LBUTTON, {30, 30});
    select.OnMouseMove(MK_LBUTTON, {35, 33});
    select.OnMouseMove(MK_LBUTTON, {42, 37});
    EXPECT_EQ(select.Marks().boxes.front().left, rect.left + 12);
    EXPECT_EQ(window.stores, 0);
    select.OnLButtonUp(0, {42, 37});
    EXPECT_EQ(window.stores, 1);
    EXPECT_EQ(Box(0), (Rect{rect.left + 12, rect.top + 7, rect.right + 12, rect.bottom + 7}));
    EXPECT_EQ(Box(1),
              (Rect{ellipse.left + 12, ellipse.top + 7, ellipse.right + 12, ellipse.bottom + 7}));

    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0, 1})) << "both were dragged";

    // A click on one of several selected items leaves it alone selected; a click on nothing
    // selects nothing.
    select.OnLButtonDown(MK_LBUTTON, {45, 40});
    select.OnLButtonUp(0, {45, 40});
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0}));
    select.OnLButtonDown(MK_LBUTTON, {300, 200});
    select.OnLButtonUp(0, {300, 200});
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(select.Marks().boxes.empty());
}

TEST_F(SelectAlone, ARunOfNudgesIsOneScreenAndUndoBringsBackTheSelection)
{
    const Rect rect = Box(0);
    select.SelectFromList(0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(select.OnCanvasKey(Qt::Key_Right, Qt::NoModifier));
    EXPECT_TRUE(select.OnCanvasKey(Qt::Key_Down, Qt::ShiftModifier));
    ASSERT_EQ(window.screens.size(), 2u) << "six nudges, one screen";
    EXPECT_EQ(Box(0), (Rect{rect.left + 5, rect.top + 10, rect.right + 5, rect.bottom + 10}));

    select.OnDeleteItems();
    ASSERT_EQ(window.screens.size(), 3u);
    EXPECT_EQ(window.NewestScreen().items.size(), 1u);
    EXPECT_TRUE(Selected().empty());

    Undo();
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0}));
    // After an undo a nudge is a screen of its own, not a part of the run before.
    select.OnCanvasKey(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(window.screens.size(), 3u);
    EXPECT_EQ(Box(0), (Rect{rect.left + 4, rect.top + 10, rect.right + 4, rect.bottom + 10}));
    Undo();
    Undo();
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0})) << "the first screen, as selected then";
    Redo();
    EXPECT_EQ(Box(0), (Rect{rect.left + 5, rect.top + 10, rect.right + 5, rect.bottom + 10}));
}

TEST_F(SelectAlone, KeysActOnASelectionOnlyWhileTheToolIsChosen)
{
    // Enter with nothing selected is left to the window (it commits); so is every key while
    // another tool is chosen.
    EXPECT_FALSE(select.OnCanvasKey(Qt::Key_Return, Qt::NoModifier));
    select.SelectFromList(1);
    window.chosen = false;
    EXPECT_FALSE(select.OnCanvasKey(Qt::Key_Right, Qt::NoModifier));
    EXPECT_EQ(window.stores, 0);
    select.ToolLeft();
    EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectAlone, RaiseLowerAndDuplicateStoreWhatChangesAndNothingElse)
{
    const Screen first = window.NewestScreen();
    select.SelectFromList(1);
    select.OnRaiseItems(); // already on top
    EXPECT_EQ(window.stores, 0);
    select.OnLowerItems();
    ASSERT_EQ(window.stores, 1);
    EXPECT_EQ(window.NewestScreen().items[0], first.items[1]);
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0}));
    select.OnDuplicateItems();
    ASSERT_EQ(window.NewestScreen().items.size(), 3u);
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{2}));
    const Rect copied = Box(2);
    const Rect original = Box(0);
    EXPECT_EQ(copied.left, original.left + 10);
    EXPECT_EQ(copied.top, original.top + 10);
}

TEST_F(SelectAlone, TheClipboardTakesItemsOrTheShownPictureAndGivesPicturesToImport)
{
    // Nothing selected: the window as shown, black where the frame's bit is clear.
    window.shown.fill(0xFF);
    window.shown[0] = 0x7F;
    select.OnEditCopy();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(kPanelWidth, kPanelHeight));
    EXPECT_EQ(qGray(copied.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(copied.pixel(1, 0)), 255);
    EXPECT_EQ(window.notes.back(), "Canvas copied as a picture");

    // Items copied are pasted as items, and the tool is chosen for them.
    select.SelectFromList(0);
    select.OnEditCopy();
    EXPECT_EQ(window.notes.back(), "1 item copied");
    window.chosen = false;
    select.OnEditPaste();
    EXPECT_TRUE(window.chosen);
    ASSERT_EQ(window.NewestScreen().items.size(), 3u);
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{2}));

    // A picture from another program goes to Import Picture through a file of its bytes.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(picture);
    select.OnEditPaste();
    ASSERT_EQ(window.imported.size(), 1u);
    QImage read;
    ASSERT_TRUE(read.loadFromData(window.importedBytes));
    EXPECT_EQ(read.size(), QSize(8, 8));
    EXPECT_EQ(window.screens.size(), 2u) << "a picture is no item of the screen";
}

} // namespace
