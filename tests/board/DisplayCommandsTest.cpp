/*
 * Drives the board's display and page commands against the simulated board of SimBoardTest and
 * checks the texts they show, the bytes they send and, for some, the time they take on the link
 * clock. Each command takes the fixture's events, which record every text set per box in order,
 * and returns a BoardResult. The board keeps every request it received and holds faults per opcode
 * until they are changed. Ping, clear and the two updates are judged on a single reply. The EEPROM
 * page copies also carry the page in their opcode and wait for a completion byte.
 */
#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"

#include <functional>

TEST_F(SimBoardTest, PingShowsTheVersionText)
{
    const BoardResult result = PingBoard(events);
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.text, "v1.2.0");
    // The status box is first blanked to a single space and then given the version, so Texts
    // returns both in that order.
    EXPECT_EQ(events.Texts(BoardText::Status), (std::vector<std::string>{" ", "v1.2.0"}));
    // Spelled out byte for byte rather than through Framed, so the byte after the opcode is
    // checked as well.
    EXPECT_EQ(board.Requests().back(), (std::vector<std::uint8_t>{0xF5, 0x04, 0x50, 0xF4}));
}

TEST_F(SimBoardTest, PingVersionTextCases)
{
    struct Case
    {
        std::string version;
        SimFault fault;
        std::string shown;
    };
    // All cases run on one board, and each one sets both the version and the fault on the ping
    // opcode before pinging.
    const Case cases[] = {
        {"", SimFault::None, "v"},            // length byte 4: nothing after the v
        {"7", SimFault::None, "v7"},          // a short reply is read and judged all the same
        {"1.2.0", SimFault::ShortReply, "v"}, // three bytes: echo good, no text arrived
        {"1.2.0", SimFault::WrongEcho, "Ping failed"},
        {"1.2.0", SimFault::NoReply, "Ping failed"},
        {std::string("1\0x", 3), SimFault::None, "v1"}, // the text ends at a zero byte
    };
    for (const Case& c : cases) {
        board.SetVersion(c.version);
        board.SetFault(CMD_PING, c.fault);
        // The case's version and fault name go into the failure message, so a failing row can be
        // told apart.
        EXPECT_EQ(PingBoard(events).text, c.shown) << c.version << " " << SimFaultName(c.fault);
        clock.SleepMs(500);
    }
}

TEST_F(SimBoardTest, PingWithoutReplyIsNotPassedOnAnEarlierReply)
{
    // A good first ping leaves behind a reply that the second, unanswered ping must not reuse.
    ASSERT_TRUE(PingBoard(events).passed);
    board.SetFault(CMD_PING, SimFault::NoReply);
    const ClockMicros start = clock.NowMicros();
    EXPECT_EQ(PingBoard(events).text, "Ping failed");
    // 100000 further polls at the poll cost, then the read's 100 ms time-out.
    EXPECT_NEAR(MsSince(start), 1000 + 100, 2);
}

// One parameter row: a display command, the opcode its request carries, the text box it reports
// in, and its success and failure texts.
struct DisplayCase
{
    const char* name;
    // Holds one of ClearDisplay, GlobalUpdate or LocalUpdate, as listed in the instantiation
    // below.
    std::function<BoardResult(BoardEvents&)> run;
    std::uint8_t opcode;
    BoardText field;
    const char* pass;
    const char* fail;
};

// Test names show the case by its name.
void PrintTo(const DisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each DisplayCase gets a fresh simulated board and events from SimBoardTest.
class DisplayCommands : public SimBoardTest, public ::testing::WithParamInterface<DisplayCase>
{
};

TEST_P(DisplayCommands, PassAndFailTexts)
{
    const DisplayCase& c = GetParam();
    BoardResult result = c.run(events);
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(events.Texts(c.field), (std::vector<std::string>{" ", c.pass}));
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x04, c.opcode}));
    // Faults are set one after another on the same opcode, so the second run sees WrongEcho in
    // place of NoReply.
    for (SimFault fault : {SimFault::NoReply, SimFault::WrongEcho}) {
        board.SetFault(c.opcode, fault);
        result = c.run(events);
        EXPECT_FALSE(result.passed);
        // Shown is the box's latest text, so the failure text must replace the pass text shown
        // earlier.
        EXPECT_EQ(events.Shown(c.field), c.fail);
    }
}

// The last lambda names each instance by its case name, giving Clear, Global and Local as the test
// suffixes.
INSTANTIATE_TEST_SUITE_P(Board, DisplayCommands,
                         ::testing::Values(DisplayCase{"Clear", ClearDisplay, CMD_CLEAR,
                                                       BoardText::ClearStatus, "CLS pass.",
                                                       "CLS request failed"},
                                           DisplayCase{"Global", GlobalUpdate, CMD_GLOBAL_UPDATE,
                                                       BoardText::GlobalUpdateStatus,
                                                       "Display pass.", "Display request failed"},
                                           DisplayCase{"Local", LocalUpdate, CMD_LOCAL_UPDATE,
                                                       BoardText::LocalUpdateStatus,
                                                       "Display pass.", "Display request failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// RAM filled with 0x55 shows as black panel bytes 0x00 after an update, and a clear turns them
// white as 0xFF; the local update is checked at byte 9599, the last of 9600.
TEST_F(SimBoardTest, UpdatesShowDisplayRamAndClearWhitensThePanel)
{
    board.Memory().ram.fill(0x55);
    ASSERT_TRUE(GlobalUpdate(events).passed);
    EXPECT_EQ(board.Memory().panel[0], 0x00);
    ASSERT_TRUE(ClearDisplay(events).passed);
    EXPECT_EQ(board.Memory().panel[0], 0xFF);
    ASSERT_TRUE(LocalUpdate(events).passed);
    EXPECT_EQ(board.Memory().panel[9599], 0x00);
}

// Page index 1 adds 2 to each page-0 opcode: 0xA0 + 2 = 0xA2 for EEPROM to RAM, and 0x90 + 2 =
// 0x92 for RAM to EEPROM.
TEST_F(SimBoardTest, PageTwoOpcodes)
{
    CopyEepromToRam(1, events);
    CopyRamToEeprom(1, events);
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x04, 0xA2}));
    EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x04, 0x92}));
    // Only the three pages exist.
    EXPECT_FALSE(CopyEepromToRam(3, events).opened);
    EXPECT_FALSE(CopyRamToEeprom(-1, events).opened);
    EXPECT_EQ(board.Requests().size(), 2u);
}

TEST_F(SimBoardTest, PagesCopyBetweenRamAndEeprom)
{
    board.Memory().ram.fill(0x55);
    const BoardResult stored = CopyRamToEeprom(2, events);
    EXPECT_EQ(stored.text, "RAM>EE Passed");
    EXPECT_EQ(events.Texts(BoardText::PageStatus),
              (std::vector<std::string>{"Copying data...", "RAM>EE Passed"}));
    // After RAM is overwritten with 0xAA, byte 100 reading 0x55 can only have come back from
    // EEPROM.
    board.Memory().ram.fill(0xAA);
    EXPECT_EQ(CopyEepromToRam(2, events).text, "EE>RAM Passed");
    EXPECT_EQ(board.Memory().ram[100], 0x55);
}

TEST_F(SimBoardTest, EepromToRamOutcomes)
{
    struct Case
    {
        SimFault fault;
        const char* text;
        double ms; // on the link clock, from the request to the result
    };
    // The 200 ms look at the reply; then a poll for the completion byte followed by a second,
    // and a second poll and second when the byte has not come.
    for (const Case& c : {Case{SimFault::None, "EE>RAM Passed", 200 + 1000},
                          Case{SimFault::CompletionFail, "EE>RAM Failed(2)", 200 + 1000},
                          Case{SimFault::NoCompletion, "EE>RAM Failed(3)", 200 + 2000},
                          Case{SimFault::NoReply, "EE>RAM failed, No reply.", 200},
                          Case{SimFault::WrongEcho, "EE>RAM failed, No reply.", 200}}) {
        // 0xA4 is the EEPROM-to-RAM opcode for page 2, that is 0xA0 + 2 × 2.
        board.SetFault(0xA4, c.fault); // page 2
        const ClockMicros start = clock.NowMicros();
        const BoardResult result = CopyEepromToRam(2, events);
        EXPECT_EQ(result.text, c.text) << SimFaultName(c.fault);
        // Only the fault-free case passes; the completion failures carry their number in the text
        // instead.
        EXPECT_EQ(result.passed, c.fault == SimFault::None) << SimFaultName(c.fault);
        EXPECT_EQ(events.Shown(BoardText::PageStatus), c.text) << SimFaultName(c.fault);
        EXPECT_NEAR(MsSince(start), c.ms, 1) << SimFaultName(c.fault);
        clock.SleepMs(1000);
    }
}

TEST_F(SimBoardTest, RamToEepromOutcomes)
{
    struct Case
    {
        SimFault fault;
        const char* text;
        double maxMs;
    };
    // These are upper bounds: a missing reply ends after the one look, under 300 ms, while a
    // missing completion byte may take up to 6.3 s.
    for (const Case& c : {Case{SimFault::None, "RAM>EE Passed", 1300},
                          Case{SimFault::CompletionFail, "RAM>EE Failed(2)", 1300},
                          Case{SimFault::NoReply, "RAM>EE failed(1)", 300},
                          Case{SimFault::NoCompletion, "RAM>EE Failed(3)", 6300}}) {
        board.SetFault(CMD_RAM_TO_EE, c.fault);
        const ClockMicros start = clock.NowMicros();
        EXPECT_EQ(CopyRamToEeprom(0, events).text, c.text) << SimFaultName(c.fault);
        EXPECT_LT(MsSince(start), c.maxMs) << SimFaultName(c.fault);
        clock.SleepMs(1000);
    }
}

TEST_F(SimBoardTest, RamToEepromWithCompletionZeroPasses)
{
    // With the success completion byte set to 0x00, the copy still passes, so zero is not read as
    // a failure.
    board.SetSuccessCompletion(0x00);
    EXPECT_EQ(CopyRamToEeprom(0, events).text, "RAM>EE Passed");
}
