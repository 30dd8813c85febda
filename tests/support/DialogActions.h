#pragma once
// What a user does to a dialog's controls in the tests: a click on a button's text, a box
// typed over key by key, keys pressed; and what a refused OK leaves on screen.
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

// A click on a button where its text is (left of the middle of what the button needs, so that
// a button stretched wide is still hit on its text).
inline void ClickOnText(QWidget* widget)
{
    const int width = std::min(widget->width(), widget->sizeHint().width());
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(width * 4 / 10, widget->height() / 2));
}

// Selects all of a box and types text over it, key by key.
inline void TypeOver(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

inline void PressKey(QWidget* box, Qt::Key key, int times = 1)
{
    box->setFocus();
    for (int i = 0; i < times; ++i) QTest::keyClick(box, key);
}

// The dialog refused OK: still open, nothing chosen, the message shown and the field focused.
template <typename Dialog>
void ExpectRefusedOk(const Dialog& dialog, const std::string& message, QWidget* field)
{
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Chosen());
    EXPECT_EQ(dialog.MessageText()->text().toStdString(), message + ".");
    EXPECT_TRUE(field->hasFocus());
}
