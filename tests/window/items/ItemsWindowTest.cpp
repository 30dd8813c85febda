// The Items window driven as a user drives it: rows clicked at fractional positions and walked
// with the arrow keys, sample values typed key by key into the variables table, Esc. What it
// shows of each item is the composition's own measure, the one quillon-cli's report uses.
#include "window/items/ItemsWindow.h"

#include "screen/RenderScreen.h"
#include "screen/Variables.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

ItemRef Shared(Point at, ItemKind kind, bool isTemplate = false)
{
    ScreenItem item{at, Blend::Ink, std::move(kind)};
    item.isTemplate = isTemplate;
    return ShareItem(std::move(item));
}

// A label as a user builds one: a QR Code, a serial line and a lot line that are templates,
// a frame that runs off the panel's corner, a two-line note, and a QR Code whose braces are
// only braces.
Screen Label()
{
    Screen screen;
    screen.items = {
        Shared({10, 10}, QrItem{"HELLO", {}}),
        Shared({120, 40}, TextItem{"SN-{serial}"}, true),
        Shared({300, 200}, FigureItem{FigureShape::Rectangle, {40, 60}}),
        Shared({120, 80}, QrItem{"{serial}/{lot}/{serial}", {}}, true),
        Shared({120, 140}, TextItem{"first\nsecond"}),
        Shared({200, 10}, QrItem{"{not a variable}", {}}),
    };
    return screen;
}

class ItemsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<ItemsWindow>();
        window->SetScreen(Label());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QString Cell(int row, int column) const
    {
        return window->ItemsTable()->item(row, column)->text();
    }

    // A point inside a cell, a little off its middle, where a pointer lands.
    static QPoint InCell(QTableWidget* table, int row, int column)
    {
        const QRect cell = table->visualItemRect(table->item(row, column));
        return {cell.left() + cell.width() * 37 / 100, cell.top() + cell.height() * 58 / 100};
    }

    // Keys as typed: each goes to whatever has the focus then (the table, then its editor),
    // and what a key sets off (an editor closed after Enter) happens before the next.
    static void Type(const QString& text)
    {
        for (QChar c : text) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
    static void Press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    void ClickSample(int row)
    {
        QTableWidget* table = window->VariablesTable();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, InCell(table, row, 1));
    }

    QString Sample(int row) const { return window->VariablesTable()->item(row, 1)->text(); }

    std::unique_ptr<ItemsWindow> window;
};

TEST_F(ItemsWindowTest, ListsTheItemsInOrderWithTheirBoxesAndTheCutOnesMarked)
{
    window->SetSamples({{"serial", "A17"}, {"lot", "L9"}});
    const Screen screen = Label();
    // What quillon-cli reports of the same screen filled with the same values.
    const ScreenRender render =
        RenderScreen(FillTemplates(screen, {{"serial", "A17"}, {"lot", "L9"}}).screen);
    QTableWidget* table = window->ItemsTable();
    ASSERT_EQ(table->rowCount(), 6);

    const char* kinds[] = {"qr", "text (template)", "rect", "qr (template)", "text", "qr"};
    const char* contents[] = {
        "HELLO",           "SN-{serial}", "", "{serial}/{lot}/{serial}", "first\u21B5second",
        "{not a variable}"};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const Rect box = render.items[static_cast<std::size_t>(row)].box;
        EXPECT_EQ(Cell(row, 0), QString::number(row + 1));
        EXPECT_EQ(Cell(row, 1), kinds[row]);
        EXPECT_EQ(Cell(row, 2), QString::fromUtf8(contents[row]));
        EXPECT_EQ(Cell(row, 3), QString::number(box.left));
        EXPECT_EQ(Cell(row, 4), QString::number(box.top));
        EXPECT_EQ(Cell(row, 5), QString::number(box.Width()));
        EXPECT_EQ(Cell(row, 6), QString::number(box.Height()));
        EXPECT_GT(box.Width(), 0);
        const bool cut = render.items[static_cast<std::size_t>(row)].Clipped();
        EXPECT_EQ(cut, row == 2);
        EXPECT_EQ(Cell(row, 7), cut ? "cut by the panel's edge" : "");
        EXPECT_EQ(table->item(row, 7)->icon().isNull(), !cut);
    }
    // The frame's corners as dragged, reaching beyond the panel.
    EXPECT_EQ(Cell(2, 3), "300");
    EXPECT_EQ(Cell(2, 5), "40");
    // The two-line note's tooltip has its lines.
    EXPECT_EQ(table->item(4, 2)->toolTip(), "first\nsecond");
}

TEST_F(ItemsWindowTest, AnItemOffThePanelOrMovedOntoItIsSaidSo)
{
    Screen screen;
    screen.items = {Shared({400, 300}, FigureItem{FigureShape::FilledEllipse, {20, 20}}),
                    Shared({310, 230}, QrItem{"MOVED", {}})};
    window->SetScreen(screen);
    EXPECT_EQ(Cell(0, 7), "off the panel");
    EXPECT_FALSE(window->ItemsTable()->item(0, 7)->icon().isNull());
    const ItemReport moved = MeasureItem(*screen.items[1]);
    ASSERT_NE(moved.placed, screen.items[1]->at);
    EXPECT_EQ(Cell(1, 7), QStringLiteral("placed at %1, %2 to stay on the panel")
                              .arg(moved.placed.x)
                              .arg(moved.placed.y));
    EXPECT_EQ(Cell(1, 3), QString::number(moved.box.left));
}

TEST_F(ItemsWindowTest, SelectingARowSaysWhichItem)
{
    QSignalSpy selected(window.get(), &ItemsWindow::itemSelected);
    QTableWidget* table = window->ItemsTable();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, InCell(table, 2, 2));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(window->SelectedItem(), 2);

    // The arrow keys walk the rows; each row reached is said.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    ASSERT_EQ(selected.count(), 3);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 3);
    EXPECT_EQ(selected.at(1).at(0).toInt(), 4);
    EXPECT_EQ(selected.at(2).at(0).toInt(), 3);
    selected.clear();

    // Selected from outside (a click on the canvas), or the screen shown again after an
    // edit: the row follows, and nothing is said back.
    window->SelectItem(0);
    EXPECT_EQ(window->SelectedItem(), 0);
    window->SetScreen(Label());
    EXPECT_EQ(window->SelectedItem(), 0);
    window->SelectItem(-1);
    EXPECT_EQ(window->SelectedItem(), -1);
    window->SelectItem(17);
    EXPECT_EQ(window->SelectedItem(), -1);
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(ItemsWindowTest, EveryVariableIsListedAndOneWithoutAValueIsNamed)
{
    QTableWidget* variables = window->VariablesTable();
    ASSERT_EQ(variables->rowCount(), 2);
    EXPECT_EQ(variables->item(0, 0)->text(), "{serial}");
    EXPECT_EQ(variables->item(1, 0)->text(), "{lot}");
    EXPECT_EQ(variables->item(0, 2)->text(), "item 2 (text), item 4 (qr)");
    EXPECT_EQ(variables->item(1, 2)->text(), "item 4 (qr)");
    EXPECT_EQ(Sample(0), "no value");
    EXPECT_TRUE(variables->item(0, 1)->font().italic());
    EXPECT_EQ(window->MissingLabel()->text(), "No value: {serial}, {lot}");
    // An item that waits for a value is not measured: its box is left open and the row says
    // which names it waits for.
    EXPECT_EQ(Cell(3, 7), "no value for {serial}, {lot}");
    EXPECT_EQ(Cell(3, 3), "120");
    EXPECT_EQ(Cell(3, 5), "");

    // An empty value given is no value, as an emptied cell is.
    window->SetSamples({{"lot", "L9"}, {"serial", ""}});
    EXPECT_EQ(window->Samples(), (SampleValues{{"lot", "L9"}}));
    EXPECT_EQ(Sample(0), "no value");
    EXPECT_EQ(Sample(1), "L9");
    EXPECT_EQ(window->MissingLabel()->text(), "No value: {serial}");
    EXPECT_EQ(Cell(3, 7), "no value for {serial}");

    // A screen without templates.
    Screen plain;
    plain.items = {Shared({0, 0}, QrItem{"{serial}", {}})};
    window->SetScreen(plain);
    EXPECT_EQ(variables->rowCount(), 0);
    EXPECT_EQ(window->MissingLabel()->text(), "The items use no variables.");
}

TEST_F(ItemsWindowTest, ASampleValueTypedKeyByKeyReachesThePreviewWithEveryKey)
{
    QSignalSpy changed(window.get(), &ItemsWindow::samplesChanged);
    ClickSample(0);
    Type("A17");
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).value<SampleValues>(), (SampleValues{{"serial", "A"}}));
    EXPECT_EQ(changed.at(2).at(0).value<SampleValues>(), (SampleValues{{"serial", "A17"}}));
    // A key typed in the middle goes where the cursor is.
    Press(Qt::Key_Left);
    Type("XY");
    Press(Qt::Key_Return);
    EXPECT_EQ(Sample(0), "A1XY7");
    EXPECT_EQ(window->Samples(), (SampleValues{{"serial", "A1XY7"}}));
    EXPECT_EQ(window->MissingLabel()->text(), "No value: {lot}");

    // The serial line is measured with its value now, as it will be drawn.
    ScreenItem filled = WithTemplateField(*Label().items[1], "SN-A1XY7");
    const ItemReport report = MeasureItem(filled);
    EXPECT_EQ(Cell(1, 5), QString::number(report.box.Width()));
    EXPECT_EQ(Cell(1, 7), "");

    // The lot, typed on its row after a click on its name: the cursor goes to the value.
    QTableWidget* variables = window->VariablesTable();
    QTest::mouseClick(variables->viewport(), Qt::LeftButton, {}, InCell(variables, 1, 0));
    Type("L9");
    Press(Qt::Key_Enter);
    EXPECT_EQ(window->Samples(), (SampleValues{{"lot", "L9"}, {"serial", "A1XY7"}}));
    EXPECT_EQ(window->MissingLabel()->text(), "Every variable has a sample value.");
    EXPECT_EQ(Cell(3, 7), "");
    EXPECT_NE(Cell(3, 5), "");
}

TEST_F(ItemsWindowTest, EscPutsBackTheValueTheEditBeganWith)
{
    window->SetSamples({{"serial", "A1"}});
    QSignalSpy changed(window.get(), &ItemsWindow::samplesChanged);
    ClickSample(0);
    Type("ZZ");
    EXPECT_EQ(window->Samples(), (SampleValues{{"serial", "ZZ"}}));
    Press(Qt::Key_Escape);
    EXPECT_EQ(window->Samples(), (SampleValues{{"serial", "A1"}}));
    EXPECT_EQ(changed.last().at(0).value<SampleValues>(), (SampleValues{{"serial", "A1"}}));
    EXPECT_EQ(Sample(0), "A1");
    // That Esc closed the edit, not the window.
    EXPECT_TRUE(window->isVisible());

    // A value emptied is a name without a value again.
    QTableWidget* variables = window->VariablesTable();
    QTest::mouseDClick(variables->viewport(), Qt::LeftButton, {}, InCell(variables, 0, 1));
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Return);
    EXPECT_EQ(window->Samples(), SampleValues{});
    EXPECT_EQ(Sample(0), "no value");
    EXPECT_EQ(window->MissingLabel()->text(), "No value: {serial}, {lot}");

    // Esc away from an edit puts the window away.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ItemsWindowTest, ValuesTypedOutliveTheirItemsAndEnterKeepsTheWindowOpen)
{
    ClickSample(0);
    Type("S5");
    Press(Qt::Key_Return);
    // The serial's items go (an undo) and come back (a redo): the value typed is still there.
    Screen without;
    without.items = {Label().items[0]};
    window->SetScreen(without);
    EXPECT_EQ(window->VariablesTable()->rowCount(), 0);
    window->SetScreen(Label());
    EXPECT_EQ(Sample(0), "S5");

    QTableWidget* table = window->ItemsTable();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, InCell(table, 1, 1));
    Press(Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
}

TEST(ItemRowsTest, TemplatesThatCannotBeFilledAreSaidSo)
{
    const ItemRow broken = ItemRowOf(*Shared({0, 0}, TextItem{"{serial"}, true), {{"serial", "1"}});
    EXPECT_FALSE(broken.measured);
    EXPECT_NE(broken.Note().find("opens no {name}"), std::string::npos) << broken.Note();

    // A name used twice is waited for once.
    const ItemRow waiting = ItemRowOf(*Shared({0, 0}, QrItem{"{a}{b}{a}", {}}, true), {{"b", "2"}});
    EXPECT_EQ(waiting.missing, std::vector<std::string>{"a"});

    // Data no QR Code can hold: not drawn, and why.
    const ItemRow tooLong = ItemRowOf(*Shared({0, 0}, QrItem{std::string(3000, 'q'), {}}), {});
    ASSERT_TRUE(tooLong.measured);
    ASSERT_FALSE(tooLong.report.Drawn());
    EXPECT_EQ(tooLong.Note(), "not drawn: " + tooLong.report.error);
}

} // namespace
