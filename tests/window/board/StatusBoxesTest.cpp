// The read-only status boxes: a text too long for its box shows from its start, with the
// whole text as the box's tooltip.
#include "window/shell/BoardWindowFixture.h"

using StatusBoxes = BoardWindowFixture;

TEST_F(StatusBoxes, ALongTextShowsItsStartAndTheWholeTextAsTooltip)
{
    board.SetFault(CMD_RAM_CRC, SimFault::NoReply);
    Click(IDC_BUTTON_REQUEST_RAM_CRC);
    QLineEdit* box = Edit(IDC_EDIT_RAM_CRC);
    ASSERT_EQ(box->text(), "RAM CRC request failed");
    // Far wider than the box: its start is what shows.
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width());
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_EQ(box->toolTip(), "RAM CRC request failed");

    // A blank text has no tooltip; the next answer replaces it.
    Settle();
    board.ClearFaults();
    Click(IDC_BUTTON_REQUEST_RAM_CRC);
    EXPECT_EQ(box->toolTip(), box->text());
    Click(IDC_BUTTON_PING_TARGET);
    EXPECT_EQ(Edit(IDC_EDIT_STATUS)->toolTip(), Edit(IDC_EDIT_STATUS)->text());
    board.SetFault(CMD_RAM_LOAD, SimFault::None);
    Click(IDC_BUTTON_SEND_DISPLAY);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "              ");
    EXPECT_TRUE(Edit(IDC_EDIT_STATUS)->toolTip().isEmpty());
}
