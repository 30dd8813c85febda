// "Keyboard Shortcuts" as the user sees it: one row a command of the key table, its keys as
// typed, what it does and where; Esc and Close put it away. What it lists comes from the
// table it is given, nothing typed twice.
#include "window/keys/ShortcutsWindow.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a window with no parent over the given key table (the whole window table by default),
// shows it and waits until it is active, so that key and mouse events sent by a test reach it. If
// it never becomes active, EXPECT_TRUE fails the calling test, but the window is still returned.
// The unique_ptr owns the window.
std::unique_ptr<ShortcutsWindow> Open(std::span<const WindowKey> keys = WindowKeyTable())
{
    auto window = std::make_unique<ShortcutsWindow>(nullptr, keys);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// Scans from the top and returns the first row whose first-column text equals keys exactly, or -1
// when none does. With two rows that share the same keys text, as the two Enter rows do, only the
// upper one is found. Every row must have a first-column item, since item(row, 0) is used
// unchecked.
int RowOf(const QTableWidget& table, const QString& keys)
{
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, 0)->text() == keys) return row;
    return -1;
}

TEST(ShortcutsWindowTest, ListsEveryKeyOfTheWindow)
{
    const auto window = Open();
    EXPECT_EQ(window->windowTitle(), "Keyboard Shortcuts");
    const QTableWidget& table = *window->Table();
    // One row for each table entry, with none added or merged, so a command added to the table
    // changes this count without this test changing.
    ASSERT_EQ(table.rowCount(), static_cast<int>(WindowKeyTable().size()));

    struct Row
    {
        const char* keys;
        const char* does;
        const char* where;
    };
    // Rows are found by their keys text, not by position, so the table's order can change without
    // breaking this check. Rows not named here are only counted.
    const Row rows[] = {
        {"Ctrl+Z", "Undo: roll back one screen (also in the zoom window)",
         "anywhere, a text box too"},
        {"Ctrl+Y, Ctrl+Shift+Z",
         "Redo: bring back the screen last rolled back (also in the zoom window)",
         "anywhere, a text box too"},
        {"Ctrl++, Ctrl+=", "Show the canvas one scale larger", "anywhere, a text box too"},
        {"Ctrl+0", "Show the canvas at 1x", "anywhere, a text box too"},
        {"F1", "About Quillon", "anywhere, a text box too"},
        {"F2", "Show the board log", "anywhere, a text box too"},
        {"F3", "Show the Items window", "anywhere, a text box too"},
        {"Left, Right, Up, Down", "Move what is placed, or the selected items, one pixel",
         "on the canvas"},
        {"Esc", "Close the window (asking first when screens have not been saved)",
         "anywhere, a text box too"},
    };
    for (const Row& r : rows) {
        const int row = RowOf(table, QString::fromUtf8(r.keys));
        // Stops at the first missing row, before item(row, 1) would be read at row -1.
        ASSERT_GE(row, 0) << r.keys;
        EXPECT_EQ(table.item(row, 1)->text(), QString::fromUtf8(r.does)) << r.keys;
        EXPECT_EQ(table.item(row, 2)->text(), QString::fromUtf8(r.where)) << r.keys;
    }
    // Enter does two things, by where the focus is: two rows.
    int enterRows = 0;
    // Counted rather than found with RowOf, because RowOf stops at the first match.
    for (int row = 0; row < table.rowCount(); ++row)
        enterRows += table.item(row, 0)->text() == "Enter";
    EXPECT_EQ(enterRows, 2);
}

TEST(ShortcutsWindowTest, ShowsTheTableItIsGiven)
{
    // A hand-built table of two entries. The second has two keys and the canvas place, so the
    // window must join the keys with ", " and name the place in words.
    const WindowKey keys[] = {
        {WindowCommand::Items, KeyPlace::Anywhere, {QKeyCombination(Qt::Key_F3)}, "Items"},
        {WindowCommand::Undo,
         KeyPlace::Canvas,
         {QKeyCombination(Qt::ControlModifier, Qt::Key_Z), QKeyCombination(Qt::Key_Backspace)},
         "Undo here"},
    };
    const auto window = Open(keys);
    const QTableWidget& table = *window->Table();
    ASSERT_EQ(table.rowCount(), 2);
    // Row 1 shows the second entry, so rows keep the order of the table they are given.
    EXPECT_EQ(table.item(1, 0)->text(), "Ctrl+Z, Backspace");
    EXPECT_EQ(table.item(1, 1)->text(), "Undo here");
    EXPECT_EQ(table.item(1, 2)->text(), "on the canvas");
}

TEST(ShortcutsWindowTest, RowsCannotBeEditedAndEscOrCloseHideTheWindow)
{
    const auto window = Open();
    QTableWidget* table = window->Table();
    const QString before = table->item(3, 0)->text();
    // A double click and typing on a row change nothing.
    const QRect cell = table->visualItemRect(table->item(3, 0));
    // Aims 30% across and 60% down row 3's first cell. That point is inside the cell, so the
    // double click lands on the item and makes row 3 current, which the currentRow check relies
    // on.
    const QPoint at(cell.left() + cell.width() * 3 / 10, cell.top() + cell.height() * 6 / 10);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    // If any edit trigger opened an editor, these letters would replace the cell's text.
    QTest::keyClicks(table, "xyz");
    EXPECT_EQ(table->item(3, 0)->text(), before);
    EXPECT_EQ(table->currentRow(), 3);

    // The table has the focus, so Esc starts there. The window is only hidden, not destroyed,
    // because the test shows it again.
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // findChild returns the first QPushButton under the window, so this expects Close to be that
    // button.
    QPushButton* close = window->findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(close->width() / 3, close->height() / 2));
    EXPECT_FALSE(window->isVisible());
}

} // namespace
