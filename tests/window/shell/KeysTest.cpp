// What keys do before the controls see them: Enter, Ctrl+Z, and the PMIC value box taking
// the focus.
#include "window/shell/DialogFixture.h"

#include "res/ResourceIds.h"

#include <QPushButton>

TEST_F(DialogFixture, EnterDoesNothingOutsideTheVcomBox)
{
    for (int id : {IDC_EDIT_BARCODE_TEXT, IDC_EDIT_COORDS, IDC_EDIT_PMIC_REG}) {
        Edit(id)->setFocus();
        QTest::keyClick(Edit(id), Qt::Key_Return);
        QTest::keyClick(Edit(id), Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Count(IDOK), 6);
    EXPECT_EQ(dlg->Count(IDC_BUTTON_WRITE_VCOM), 0);
    EXPECT_EQ(dlg->Count(IDCANCEL), 0);
}

TEST_F(DialogFixture, EnterInTheVcomBoxWritesTheVoltage)
{
    QLineEdit* vcom = Edit(IDC_EDIT_VCOM);
    vcom->setFocus();
    QTest::keyClick(vcom, Qt::Key_Return);
    EXPECT_EQ(dlg->Count(IDC_BUTTON_WRITE_VCOM), 1);
    EXPECT_EQ(dlg->Count(IDOK), 0);
    EXPECT_TRUE(dlg->isVisible());
    // The box still reads as a number.
    EXPECT_EQ(vcom->text(), "-2.93");
}

TEST_F(DialogFixture, CtrlZRollsBackOnceWhereverTheFocusIs)
{
    // In a text box or on a button the window takes the key: the screen is rolled back
    // once, and the box does not undo its own typing with it.
    QLineEdit* text = Edit(IDC_EDIT_BARCODE_TEXT);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg->Count(ID_EDIT_UNDO), 1);

    QWidget* ping = dlg->GetDlgItem(IDC_BUTTON_PING_TARGET);
    ping->setFocus();
    QTest::keyClick(ping, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg->Count(ID_EDIT_UNDO), 2);

    // A plain z is only a letter.
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Z);
    EXPECT_EQ(dlg->Count(ID_EDIT_UNDO), 2);
    EXPECT_EQ(text->text(), "z");
}

TEST_F(DialogFixture, EnterOnAFocusedPushButtonPressesIt)
{
    QWidget* ping = dlg->GetDlgItem(IDC_BUTTON_PING_TARGET);
    ping->setFocus();
    QTest::keyClick(ping, Qt::Key_Return);
    EXPECT_EQ(dlg->Count(IDC_BUTTON_PING_TARGET), 1);
    EXPECT_EQ(dlg->Count(IDOK), 0);
    // Showing the window made no button the default one.
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault() && b != ping);
}

TEST_F(DialogFixture, ThePmicValueBoxOffersTheHexPrefixOnFocus)
{
    // Something typed into another box and not read yet is kept.
    QLineEdit* icon = Edit(IDC_EDIT_ICON_NUMBER);
    icon->setFocus();
    icon->selectAll();
    QTest::keyClicks(icon, "5");

    QLineEdit* value = Edit(IDC_EDIT_PMIC_VALUE);
    value->setText("0x1F");
    value->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dlg->Count(IDC_EDIT_PMIC_VALUE, EN_SETFOCUS), 1);
    EXPECT_EQ(value->text(), "0x");
    EXPECT_EQ(value->cursorPosition(), 2);
    EXPECT_FALSE(value->hasSelectedText());
    EXPECT_EQ(dlg->Boxes().pmicValue, "0x");
    EXPECT_EQ(icon->text(), "5");

    QTest::keyClicks(value, "a5");
    EXPECT_EQ(value->text(), "0xa5");
}
