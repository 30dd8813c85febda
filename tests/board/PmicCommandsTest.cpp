/*
 * Tests the PMIC-facing commands against a simulated board. These are VCOM rounding and range
 * checks, the framed request and status texts of a VCOM write, hex parsing of the register and
 * value boxes, and register write and read-back. They also cover how read faults affect the shown
 * value and the backlight on and off opcodes. Each SimBoardTest case inspects three things: the
 * requests the board received, the board's memory and the events recorded for display.
 */
#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"

#include <cmath>

TEST(VcomCode, TheNearestStepOfTenMillivolts)
{
    // VcomCode turns negative volts into a positive count of 10 mV steps, rounded to the nearest
    // step. For example, -1.2349 V is 123.49 steps and becomes 123, and -0.006 V is 0.6 steps and
    // becomes 1.
    const std::pair<float, int> cases[] = {
        {-2.93f, 293}, {-0.29f, 29}, {-4.99f, 499},   {-3.10f, 310},
        {-5.0f, 500},  {0.0f, 0},    {-0.01f, 1},     // a little under one step as a float
        {-0.004f, 0},  {-0.006f, 1}, {-1.2349f, 123}, // between steps: the nearer one
    };
    for (auto [volts, code] : cases) EXPECT_EQ(VcomCode(volts), code) << volts;
}

TEST_F(SimBoardTest, VcomWriteRequestsAndTexts)
{
    // 500 is 0x1F4, sent high byte then low byte (01 F4) after opcode 5B. The trailing 08 matches
    // the checksum in the framing test.
    VcomResult result = WriteVcom(-5.0f, events);
    EXPECT_EQ(board.Requests().back(),
              (std::vector<std::uint8_t>{0xF5, 0x06, 0x5B, 0x01, 0xF4, 0x08}));
    // The text gives the code in decimal with a "d" suffix, then in unpadded hex, then the
    // verdict.
    EXPECT_EQ(result.text, "500d 0x1F4 - Pass");

    result = WriteVcom(0.0f, events);
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x5B, 0x00, 0x00}));
    EXPECT_EQ(result.text, "0d 0x0 - Pass");

    events.Clear();
    result = WriteVcom(-2.93f, events);
    // The status is shown twice: first without a verdict before the exchange, then with "Pass"
    // after it.
    EXPECT_EQ(events.Texts(BoardText::VcomStatus),
              (std::vector<std::string>{"293d 0x125 - ", "293d 0x125 - Pass"}));
    EXPECT_EQ(board.Memory().Vcom(), 293);

    WriteVcom(-0.29f, events);
    EXPECT_EQ(board.Memory().Vcom(), 29);
}

TEST_F(SimBoardTest, VcomOutsideTheRangeSendsNothing)
{
    // -5.01 is below the range, 0.5 is above zero, and NaN fails every comparison. None of them
    // opens the link, so no request and no event is recorded.
    for (float volts : {-5.01f, 0.5f, std::nanf("")}) {
        const VcomResult result = WriteVcom(volts, events);
        EXPECT_FALSE(result.inRange) << volts;
        EXPECT_FALSE(result.opened) << volts;
    }
    EXPECT_TRUE(board.Requests().empty());
    EXPECT_TRUE(events.Entries().empty());
}

TEST_F(SimBoardTest, VcomWriteNotAnswered)
{
    // When the write gets no reply, the failure text replaces the code text both in the result and
    // on the status line.
    board.SetFault(CMD_VCOM_WRITE, SimFault::NoReply);
    const VcomResult result = WriteVcom(-1.5f, events);
    EXPECT_EQ(result.text, "PMIC VCOM write failed");
    EXPECT_EQ(events.Shown(BoardText::VcomStatus), "PMIC VCOM write failed");
}

TEST(PmicText, RegisterAndValueParsing)
{
    struct Case
    {
        const char* text;
        // A -1 left in the expected columns means the parser left its output untouched.
        int typed; // register box while typing (two digits at most), -1: unchanged
        int read;  // register as a read takes it, -1: unchanged
        int value; // value box as a write takes it, -1: unchanged
    };
    const Case cases[] = {
        {"1F3", 0x1F, 0x1F3, 0x1F3},
        {" 0x1f ", 0x00, 0x1F, 0x1F}, // "%02X" stops after "0x"; the value drops the prefix
        {"x7", -1, -1, 0x07},
        {"1A2", 0x1A, 0x1A2, 0x1A2},
        {"5", 0x05, 0x05, 0x05},
        {"", -1, -1, -1},
        {"zz", -1, -1, -1},
        // A value in the form a read shows it: the part after "0x".
        {"16, 0x20", 0x16, 0x16, 0x20},
        {"35, 0x1FF", 0x35, 0x35, 0x1FF},
        {"12, 0x", 0x12, 0x12, -1},
    };
    for (const Case& c : cases) {
        // The -1 sentinels make "unchanged" visible after each parser runs.
        int typed = -1, read = -1, value = -1;
        ParseTypedPmicRegister(c.text, typed);
        ParsePmicRegister(c.text, read);
        ParsePmicValue(c.text, value);
        EXPECT_EQ(typed, c.typed) << c.text;
        EXPECT_EQ(read, c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(SimBoardTest, RegisterWriteThenReadBack)
{
    int value = 0;
    // The box text " 0x1f " is parsed to 0x1F, stored back into value and sent as opcode 59 with
    // register 5.
    const BoardResult written = WritePmicRegister(5, " 0x1f ", value, events);
    EXPECT_TRUE(written.passed);
    EXPECT_EQ(value, 0x1F);
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x59, 0x05, 0x1F}));
    EXPECT_EQ(board.Memory().pmic[5], 0x1F);

    // The handler then reads the register back; its texts replace the write's.
    int reg = 0;
    events.Clear();
    // The read sends opcode 5C with no arguments. It receives 17 registers and shows the chosen
    // one as decimal, then two-digit hex.
    const PmicReadResult read = ReadPmicRegisters("5", reg, events);
    EXPECT_EQ(reg, 5);
    EXPECT_EQ(read.valueText, "31, 0x1F");
    EXPECT_EQ(read.registers.size(), 17u);
    // The status starts as "Reading PMIC Registers" and ends as a single space once the read
    // passes.
    EXPECT_EQ(events.Shown(BoardText::Status), " ");
    EXPECT_EQ(events.Shown(BoardText::PmicValue), "31, 0x1F");
    EXPECT_EQ(events.Texts(BoardText::Status).front(), "Reading PMIC Registers");
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x04, 0x5C}));
}

TEST_F(SimBoardTest, RegisterValueOverFFIsRefusedBeforeTheLinkOpens)
{
    int value = 0x42;
    // Values above FF and the negative "-1" are refused before any request. The value keeps 0x42,
    // and a message appears each time instead of a status text.
    for (const char* text : {"1A2", "100", "-1"}) {
        const BoardResult written = WritePmicRegister(2, text, value, events);
        EXPECT_FALSE(written.opened) << text;
        EXPECT_EQ(value, 0x42) << text;
    }
    EXPECT_TRUE(board.Requests().empty());
    EXPECT_EQ(events.Messages(),
              std::vector<std::string>(3, "Please enter a value from 00 to FF (hexadecimal)."));
    EXPECT_EQ(events.Count("show"), 0);

    // FF is the largest value; the register goes as its low byte.
    WritePmicRegister(0x102, "FF", value, events);
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x59, 0x02, 0xFF}));
    // Nothing readable in the box keeps the last value.
    WritePmicRegister(2, "  ", value, events);
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x59, 0x02, 0xFF}));
}

TEST_F(SimBoardTest, RegisterReadBeyondTheValuesReceived)
{
    int reg = 0;
    // 0x1F3 lies past the 17 registers received. The read passes, but no value text is produced or
    // shown.
    const PmicReadResult read = ReadPmicRegisters("1F3", reg, events);
    EXPECT_EQ(reg, 0x1F3);
    EXPECT_TRUE(read.passed);
    EXPECT_FALSE(read.valueText.has_value());
    EXPECT_TRUE(events.Texts(BoardText::PmicValue).empty());
}

TEST_F(SimBoardTest, RegisterReadWithWrongEchoIsReadOnePositionLater)
{
    board.Memory().pmic[2] = 0x40;
    board.Memory().pmic[3] = 0x0B;
    // With a wrong echo the status reads "uh-oh", and the value is taken one byte later in the
    // reply.
    board.SetFault(CMD_PMIC_READ, SimFault::WrongEcho);
    int reg = 0;
    const PmicReadResult read = ReadPmicRegisters("2", reg, events);
    EXPECT_EQ(read.text, "uh-oh");
    // Register 2 now shows what the board holds in register 3.
    EXPECT_EQ(read.valueText, "11, 0x0B");
    EXPECT_EQ(events.Shown(BoardText::Status), "uh-oh");

    reg = 0;
    // Register 0x40 lies past the received values, so four spaces are shown instead of a number.
    const PmicReadResult beyond = ReadPmicRegisters("40", reg, events);
    EXPECT_EQ(beyond.valueText, "    ");
}

TEST_F(SimBoardTest, RegisterReadWithoutReplyShowsNothingStale)
{
    int reg = 0;
    // A first good read shows a value, so the failing read below must replace it rather than leave
    // it.
    ASSERT_TRUE(ReadPmicRegisters("3", reg, events).valueText.has_value());
    board.SetFault(CMD_PMIC_READ, SimFault::NoReply);
    events.Clear();
    const ClockMicros start = clock.NowMicros();
    const PmicReadResult read = ReadPmicRegisters("3", reg, events);
    EXPECT_EQ(read.text, "uh-oh");
    EXPECT_EQ(read.valueText, "    ");
    EXPECT_TRUE(read.registers.empty());
    // 101 polls, then the read's 100 ms time-out.
    EXPECT_NEAR(MsSince(start), 101, 1);
}

TEST_F(SimBoardTest, BacklightTogglesSendOnThenOff)
{
    // On sends opcode 49 and off sends 4B. Neither produces any event.
    SwitchBacklight(true, events);
    EXPECT_TRUE(board.Memory().backlight);
    SwitchBacklight(false, events);
    EXPECT_FALSE(board.Memory().backlight);
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x04, 0x49}));
    EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x04, 0x4B}));
    EXPECT_TRUE(events.Entries().empty());
}
