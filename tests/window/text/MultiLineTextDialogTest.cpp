// The multi-line text editor of Text mode, typed into key by key: Enter begins a line,
// Ctrl+Enter places the text, Esc gives nothing; breaks typed or pasted come back as '\n'.
#include "window/text/MultiLineTextDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<MultiLineTextDialog> Open(const std::string& text)
{
    auto dialog = std::make_unique<MultiLineTextDialog>(text);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_TRUE(dialog->Editor()->hasFocus());
    return dialog;
}

// Types text key by key; a letter beyond ASCII is sent as a keyboard that has it sends it.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

} // namespace

TEST(MultiLineTextDialog, EnterBeginsLinesAndCtrlEnterPlacesTheText)
{
    // Opened from the text box with what it holds; typing goes on after it.
    auto dialog = Open("Price");
    QPlainTextEdit* editor = dialog->Editor();
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "4.99");
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(editor, Qt::Key_Enter); // the keypad's Enter
    Type(editor, "Größe M");
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, "EUR");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Chosen());

    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(*dialog->Chosen(), "Price\n4.99\nGr\xC3\xB6\xC3\x9F"
                                 "e M\nEUR");
}

TEST(MultiLineTextDialog, EscAndCancelGiveNothing)
{
    auto dialog = Open("Name");
    QTest::keyClicks(dialog->Editor(), " and more");
    QTest::keyClick(dialog->Editor(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->Chosen());

    auto again = Open("Name");
    QTest::keyClick(again->Editor(), Qt::Key_Return);
    QPushButton* cancel = again->Buttons()->button(QDialogButtonBox::Cancel);
    QTest::mouseClick(cancel, Qt::LeftButton, {},
                      QPoint(cancel->width() / 2, cancel->height() / 2));
    EXPECT_FALSE(again->isVisible());
    EXPECT_FALSE(again->Chosen());
}

TEST(MultiLineTextDialog, PastedLinesAndTheOkButton)
{
    auto dialog = Open("");
    // Text from another program with Windows line ends: the lines, without the '\r'.
    QApplication::clipboard()->setText("Line one\r\nLine two\r\n");
    QTest::keyClick(dialog->Editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(dialog->Editor(), "three");
    // Tab moves to the buttons instead of typing a tab the panel's fonts cannot draw.
    QTest::keyClick(dialog->Editor(), Qt::Key_Tab);
    EXPECT_FALSE(dialog->Editor()->hasFocus());
    EXPECT_EQ(dialog->Text(), "Line one\nLine two\nthree");

    QPushButton* ok = dialog->Buttons()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(ok->width() / 3, ok->height() / 2));
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(*dialog->Chosen(), "Line one\nLine two\nthree");
}
