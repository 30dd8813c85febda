// The power-management buttons from the window: the register and value boxes, the VCOM box
// (also on Enter) and the backlight caption.
#include "platform/ui/DataExchange.h"
#include "window/shell/BoardWindowFixture.h"

#include <cstdio>

TEST_F(BoardWindowFixture, ReadingARegisterShowsItsValueInDecimalAndHexadecimal)
{
    board.Memory().pmic[3] = 31;
    SetText(IDC_EDIT_PMIC_VALUE, "stale");
    SetText(IDC_EDIT_PMIC_REG, "3");
    EXPECT_EQ(dlg->Power().m_nPmicReg, 3);
    EXPECT_EQ(Text(IDC_EDIT_PMIC_VALUE), "") << "a new register number empties the value box";

    Click(IDC_BUTTON_READ_PMIC_REG);

    EXPECT_EQ(Text(IDC_EDIT_PMIC_VALUE), "31, 0x1F");
    EXPECT_EQ(Text(IDC_EDIT_STATUS), " ");
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x04, 0x5C}));
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().painted.at(IDC_EDIT_STATUS), "Reading PMIC Registers");
}

TEST_F(BoardWindowFixture, ARegisterNumberIsReadWholeAndOverFFIsRefused)
{
    const std::string refused = "Please enter a register number from 00 to FF (hexadecimal).";
    // "1F3" is neither register 1F nor F3: the read and the write both refuse it.
    Type(IDC_EDIT_PMIC_REG, "1F3");
    Type(IDC_EDIT_PMIC_VALUE, "0x42");
    for (int button : {IDC_BUTTON_READ_PMIC_REG, IDC_BUTTON_WRITE_PMIC_REG}) {
        SCOPED_TRACE(button);
        prompts.Clear();
        Click(button);
        EXPECT_EQ(prompts.MessagesSoFar(), std::vector<std::string>{refused});
        EXPECT_TRUE(board.Requests().empty());
    }

    // With its "0x" the number is the same register for the write and the read after it.
    prompts.Clear();
    Type(IDC_EDIT_PMIC_REG, "0x0a");
    Type(IDC_EDIT_PMIC_VALUE, "0x42");
    Click(IDC_BUTTON_WRITE_PMIC_REG);
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x06, 0x59, 0x0A, 0x42}));
    EXPECT_EQ(board.Memory().pmic[0x0A], 0x42);
    EXPECT_EQ(Text(IDC_EDIT_PMIC_VALUE), "66, 0x42");
}

TEST_F(BoardWindowFixture, TheValueBoxTakesTheNumberAfterItsHexPrefix)
{
    // The box shows a value read as "decimal, 0xhex"; typed in that form, the hexadecimal
    // part is the value written.
    Type(IDC_EDIT_PMIC_REG, "5");
    Type(IDC_EDIT_PMIC_VALUE, "16, 0x20");
    Click(IDC_BUTTON_WRITE_PMIC_REG);
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x06, 0x59, 0x05, 0x20}));
    EXPECT_EQ(board.Memory().pmic[5], 0x20);
    EXPECT_EQ(Text(IDC_EDIT_PMIC_VALUE), "32, 0x20");

    // A hexadecimal part over FF is refused with the range message, nothing sent.
    Settle();
    board.ForgetRequests();
    Type(IDC_EDIT_PMIC_VALUE, "35, 0x1FF");
    Click(IDC_BUTTON_WRITE_PMIC_REG);
    EXPECT_EQ(prompts.MessagesSoFar(),
              std::vector<std::string>{"Please enter a value from 00 to FF (hexadecimal)."});
    EXPECT_TRUE(board.Requests().empty());
    EXPECT_EQ(board.Memory().pmic[5], 0x20);
}

TEST_F(BoardWindowFixture, WritingARegisterSendsTheLowByteAndShowsTheReadBack)
{
    struct Case
    {
        const char* typed;
        std::uint8_t sent;
        const char* shown; // decimal, then hexadecimal, each at least two digits
    };
    const Case cases[] = {{" 0x1f ", 0x1F, "31, 0x1F"},
                          {"x7", 0x07, "07, 0x07"},
                          {"FF", 0xFF, "255, 0xFF"},
                          {"0X80", 0x80, "128, 0x80"}};
    SetText(IDC_EDIT_PMIC_REG, "5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        board.ForgetRequests();
        SetText(IDC_EDIT_PMIC_VALUE, c.typed);

        Click(IDC_BUTTON_WRITE_PMIC_REG);

        EXPECT_EQ(board.Memory().pmic[5], c.sent);
        ASSERT_EQ(board.Requests().size(), 2u);
        EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x06, 0x59, 0x05, c.sent}));
        EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x04, 0x5C}));
        EXPECT_EQ(Text(IDC_EDIT_PMIC_VALUE), c.shown);
        EXPECT_EQ(Text(IDC_EDIT_STATUS), " ") << "the status is the read-back's";
    }
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
}

TEST_F(BoardWindowFixture, AFailedRegisterWriteStaysVisibleAfterTheReadBack)
{
    board.Memory().pmic[6] = 0x33;
    Type(IDC_EDIT_PMIC_REG, "6");
    Type(IDC_EDIT_PMIC_VALUE, "0x21");
    board.SetFault(CMD_PMIC_WRITE, SimFault::NoReply);

    Click(IDC_BUTTON_WRITE_PMIC_REG);

    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x04, 0x5C})) << "still read back";
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "Write failed");
    EXPECT_EQ(Text(IDC_EDIT_PMIC_VALUE), "51, 0x33") << "what the register holds";
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
}

TEST_F(BoardWindowFixture, ARegisterValueOverFFIsRefusedWithItsRange)
{
    Type(IDC_EDIT_PMIC_REG, "5");
    Type(IDC_EDIT_PMIC_VALUE, "0x42");
    Click(IDC_BUTTON_WRITE_PMIC_REG);
    ASSERT_EQ(board.Memory().pmic[5], 0x42);
    Settle();
    board.ForgetRequests();

    for (const char* typed : {"1A2", "100"}) {
        SCOPED_TRACE(typed);
        prompts.Clear();
        Type(IDC_EDIT_PMIC_VALUE, typed);
        Click(IDC_BUTTON_WRITE_PMIC_REG);
        EXPECT_EQ(prompts.MessagesSoFar(),
                  std::vector<std::string>{"Please enter a value from 00 to FF (hexadecimal)."});
        EXPECT_TRUE(board.Requests().empty());
        EXPECT_EQ(board.Memory().pmic[5], 0x42);
        EXPECT_EQ(dlg->Power().m_nPmicValue, 0x42);
    }
}

TEST_F(BoardWindowFixture, TheRegisterNumberBoxSaysItIsHexadecimal)
{
    const QString tip = dlg->GetDlgItem(IDC_EDIT_PMIC_REG)->toolTip();
    EXPECT_TRUE(tip.contains("hexadecimal")) << tip.toStdString();
}

TEST_F(BoardWindowFixture, AWriteBeforeAnyRegisterNumberGoesToRegisterZero)
{
    SetText(IDC_EDIT_PMIC_VALUE, "0x42");
    Click(IDC_BUTTON_WRITE_PMIC_REG);
    ASSERT_FALSE(board.Requests().empty());
    EXPECT_EQ(board.Requests().front(), Framed({0xF5, 0x06, 0x59, 0x00, 0x42}));
    EXPECT_EQ(board.Memory().pmic[0], 0x42);
}

TEST_F(BoardWindowFixture, EnterInTheVcomBoxWritesTheVoltage)
{
    SetText(IDC_EDIT_VCOM, "-1.5");
    Edit(IDC_EDIT_VCOM)->setFocus();
    QTest::keyClick(Edit(IDC_EDIT_VCOM), Qt::Key_Return);

    EXPECT_EQ(board.Memory().Vcom(), 150);
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x5B, 0x00, 0x96}));
    EXPECT_EQ(Text(IDC_EDIT_VCOM_STATUS), "150d 0x96 - Pass");
}

TEST_F(BoardWindowFixture, AVoltageOrValueThatCannotBeReadIsNotSent)
{
    struct Case
    {
        const char* name;
        int box; // typed into last
        const char* typed;
        int button;
    };
    // Out of range; or a box read before the value that fails (the icon number), which
    // leaves the value's field as it was before the typing.
    const Case cases[] = {
        {"vcom_out_of_range", IDC_EDIT_VCOM, "-7", IDC_BUTTON_WRITE_VCOM},
        {"vcom_above_zero", IDC_EDIT_VCOM, "0.5", IDC_BUTTON_WRITE_VCOM},
        {"vcom_behind_a_bad_icon_number", IDC_EDIT_ICON_NUMBER, "95", IDC_BUTTON_WRITE_VCOM},
        {"pmic_value_behind_a_bad_icon_number", IDC_EDIT_ICON_NUMBER, "95",
         IDC_BUTTON_WRITE_PMIC_REG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field holds a good value, then new values are typed.
        SetText(IDC_EDIT_VCOM, "-2.93");
        SetText(IDC_EDIT_ICON_NUMBER, "0");
        SetText(IDC_EDIT_PMIC_VALUE, "");
        ASSERT_TRUE(dlg->UpdateData(true));
        SetText(IDC_EDIT_VCOM, "-1.0");
        SetText(IDC_EDIT_PMIC_VALUE, "0x42");
        SetText(c.box, c.typed);
        SetText(IDC_EDIT_VCOM_STATUS, "old");
        prompts.Clear();
        board.ForgetRequests();

        Click(c.button);

        EXPECT_TRUE(board.Requests().empty());
        EXPECT_EQ(Text(IDC_EDIT_VCOM_STATUS), "old");
        // Only the window's own message about the box.
        ASSERT_EQ(prompts.MessagesSoFar().size(), 1u);
        EXPECT_NE(prompts.MessagesSoFar()[0], "Open failed.");
    }
}

TEST_F(BoardWindowFixture, TheBacklightCaptionFollowsTheBoardsAnswer)
{
    EXPECT_EQ(Text(IDC_BUTTON_BACKLIGHT), "Turn Backlight On");
    Click(IDC_BUTTON_BACKLIGHT);
    EXPECT_EQ(Text(IDC_BUTTON_BACKLIGHT), "Turn Backlight Off");
    EXPECT_TRUE(board.Memory().backlight);
    Settle();
    Click(IDC_BUTTON_BACKLIGHT);
    EXPECT_EQ(Text(IDC_BUTTON_BACKLIGHT), "Turn Backlight On");
    EXPECT_FALSE(board.Memory().backlight);
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x04, 0x49}));
    EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x04, 0x4B}));
    EXPECT_TRUE(prompts.MessagesSoFar().empty());

    // Unanswered, answered wrongly, or without a board: the caption stays as it was and the
    // status box says what failed (the two boxes say it without a board).
    for (SimFault fault : {SimFault::NoReply, SimFault::WrongEcho}) {
        SCOPED_TRACE(SimFaultName(fault));
        Settle();
        board.SetFault(CMD_BACKLIGHT_ON, fault);
        Click(IDC_BUTTON_BACKLIGHT);
        EXPECT_EQ(Text(IDC_BUTTON_BACKLIGHT), "Turn Backlight On");
        EXPECT_EQ(Text(IDC_EDIT_STATUS), "Backlight request failed");
        EXPECT_TRUE(prompts.MessagesSoFar().empty());
    }
    Settle();
    board.Disconnect();
    Click(IDC_BUTTON_BACKLIGHT);
    EXPECT_EQ(Text(IDC_BUTTON_BACKLIGHT), "Turn Backlight On");
    EXPECT_EQ(prompts.MessagesSoFar(), OpenFailedBoxes());

    // Answered again: the status box no longer holds the failure.
    board.Reconnect();
    board.ClearFaults();
    Settle();
    Click(IDC_BUTTON_BACKLIGHT);
    EXPECT_EQ(Text(IDC_BUTTON_BACKLIGHT), "Turn Backlight Off");
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "");
}

namespace {

// A voltage as the user types it: 0.00, -0.01, ..., -5.00 for the codes 0 to 500.
std::string TypedVolts(int code)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s%d.%02d", code ? "-" : "", code / 100, code % 100);
    return text;
}

} // namespace

TEST(VcomTyped, EveryVoltageAUserCanTypeGivesItsOwnCode)
{
    for (int code = 0; code <= 500; ++code) {
        const std::string text = TypedVolts(code);
        float volts = 1.0f;
        ASSERT_TRUE(ParseExchangeFloat(text, volts)) << text;
        EXPECT_EQ(VcomCode(volts), code) << text;
    }
}

TEST_F(BoardWindowFixture, AVoltageTypedIntoTheVcomBoxReachesTheBoardAsItsCode)
{
    // The ends of the range, one digit of hexadecimal and two, and voltages whose float lies
    // just under the typed value (truncated, they would send one step less).
    struct Case
    {
        const char* typed;
        int code;
        const char* status;
    };
    const Case cases[] = {
        {"0.00", 0, "0d 0x0 - Pass"},        {"-0.01", 1, "1d 0x1 - Pass"},
        {"-0.16", 16, "16d 0x10 - Pass"},    {"-2.93", 293, "293d 0x125 - Pass"},
        {"-3.10", 310, "310d 0x136 - Pass"}, {"-4.99", 499, "499d 0x1F3 - Pass"},
        {"-5.00", 500, "500d 0x1F4 - Pass"}, {"-5", 500, "500d 0x1F4 - Pass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(IDC_EDIT_VCOM, c.typed);
        Click(IDC_BUTTON_WRITE_VCOM);
        EXPECT_EQ(board.Memory().Vcom(), c.code);
        EXPECT_EQ(Text(IDC_EDIT_VCOM_STATUS), c.status);
    }
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
}
