// The short board commands from the window: each button, with the board answering well,
// misbehaving or missing, leaves its text in its own box, shows its running text while it
// waits for the board, and reports a missing board in two message boxes.
#include "window/shell/BoardWindowFixture.h"

#include "platform/link/LinkSelect.h"
#include "support/ScopedEnv.h"

#include <optional>

namespace {

struct CommandCase
{
    const char* name;
    int button;
    int box;                            // where the outcome is shown
    std::vector<std::uint8_t> request;  // the packet without its checksum
    std::optional<SimFault> fault;      // on the request's opcode
    bool noDevice = false;              // no board behind the link
    int page = 0;                       // the page radio checked first (0 to 2)
    const char* whileRunning = nullptr; // the box as painted when the request went out
    const char* outcome = nullptr;      // the box afterwards
};

const CommandCase kCommands[] = {
    {"ping",
     IDC_BUTTON_PING_TARGET,
     IDC_EDIT_STATUS,
     {0xF5, 0x04, 0x50},
     {},
     false,
     0,
     " ",
     "v1.2.0"},
    {"ping_no_reply",
     IDC_BUTTON_PING_TARGET,
     IDC_EDIT_STATUS,
     {0xF5, 0x04, 0x50},
     SimFault::NoReply,
     false,
     0,
     " ",
     "Ping failed"},
    {"ping_wrong_echo",
     IDC_BUTTON_PING_TARGET,
     IDC_EDIT_STATUS,
     {0xF5, 0x04, 0x50},
     SimFault::WrongEcho,
     false,
     0,
     " ",
     "Ping failed"},
    // Three bytes that echo well: judged by the echo, no version text.
    {"ping_short_reply",
     IDC_BUTTON_PING_TARGET,
     IDC_EDIT_STATUS,
     {0xF5, 0x04, 0x50},
     SimFault::ShortReply,
     false,
     0,
     " ",
     "v"},
    {"ping_no_device", IDC_BUTTON_PING_TARGET, IDC_EDIT_STATUS, {}, {}, true, 0, nullptr, "Fail"},

    {"clear",
     IDC_BUTTON_CLEAR_DISPLAY,
     IDC_EDIT_CLEAR_STATUS,
     {0xF5, 0x04, 0x40},
     {},
     false,
     0,
     " ",
     "CLS pass."},
    {"clear_no_reply",
     IDC_BUTTON_CLEAR_DISPLAY,
     IDC_EDIT_CLEAR_STATUS,
     {0xF5, 0x04, 0x40},
     SimFault::NoReply,
     false,
     0,
     " ",
     "CLS request failed"},
    {"clear_wrong_echo",
     IDC_BUTTON_CLEAR_DISPLAY,
     IDC_EDIT_CLEAR_STATUS,
     {0xF5, 0x04, 0x40},
     SimFault::WrongEcho,
     false,
     0,
     " ",
     "CLS request failed"},
    {"clear_no_device",
     IDC_BUTTON_CLEAR_DISPLAY,
     IDC_EDIT_CLEAR_STATUS,
     {},
     {},
     true,
     0,
     nullptr,
     "old"},

    {"global",
     IDC_BUTTON_GLOBAL_UPDATE,
     IDC_EDIT_GLOBAL_UPDATE_STATUS,
     {0xF5, 0x04, 0x42},
     {},
     false,
     0,
     " ",
     "Display pass."},
    {"global_short_reply",
     IDC_BUTTON_GLOBAL_UPDATE,
     IDC_EDIT_GLOBAL_UPDATE_STATUS,
     {0xF5, 0x04, 0x42},
     SimFault::ShortReply,
     false,
     0,
     " ",
     "Display request failed"},
    {"global_no_device",
     IDC_BUTTON_GLOBAL_UPDATE,
     IDC_EDIT_GLOBAL_UPDATE_STATUS,
     {},
     {},
     true,
     0,
     nullptr,
     "old"},

    {"local",
     IDC_BUTTON_LOCAL_UPDATE,
     IDC_EDIT_LOCAL_UPDATE_STATUS,
     {0xF5, 0x04, 0x44},
     {},
     false,
     0,
     " ",
     "Display pass."},
    {"local_no_reply",
     IDC_BUTTON_LOCAL_UPDATE,
     IDC_EDIT_LOCAL_UPDATE_STATUS,
     {0xF5, 0x04, 0x44},
     SimFault::NoReply,
     false,
     0,
     " ",
     "Display request failed"},

    {"ee_to_ram_page2",
     IDC_BUTTON_EE_TO_RAM,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0xA2},
     {},
     false,
     1,
     "Copying data...",
     "EE>RAM Passed"},
    {"ee_to_ram_no_reply",
     IDC_BUTTON_EE_TO_RAM,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0xA0},
     SimFault::NoReply,
     false,
     0,
     "Copying data...",
     "EE>RAM failed, No reply."},
    // The completion byte is the verdict, waited for two seconds.
    {"ee_to_ram_no_completion",
     IDC_BUTTON_EE_TO_RAM,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0xA4},
     SimFault::NoCompletion,
     false,
     2,
     "Copying data...",
     "EE>RAM Failed(3)"},
    {"ee_to_ram_completion_99",
     IDC_BUTTON_EE_TO_RAM,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0xA0},
     SimFault::CompletionFail,
     false,
     0,
     "Copying data...",
     "EE>RAM Failed(2)"},
    {"ee_to_ram_no_device",
     IDC_BUTTON_EE_TO_RAM,
     IDC_EDIT_PAGE_STATUS,
     {},
     {},
     true,
     0,
     nullptr,
     "old"},

    {"ram_to_ee_page3",
     IDC_BUTTON_RAM_TO_EE,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0x94},
     {},
     false,
     2,
     "Copying data...",
     "RAM>EE Passed"},
    {"ram_to_ee_page2",
     IDC_BUTTON_RAM_TO_EE,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0x92},
     {},
     false,
     1,
     "Copying data...",
     "RAM>EE Passed"},
    {"ram_to_ee_no_reply",
     IDC_BUTTON_RAM_TO_EE,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0x90},
     SimFault::NoReply,
     false,
     0,
     "Copying data...",
     "RAM>EE failed(1)"},
    {"ram_to_ee_completion_99",
     IDC_BUTTON_RAM_TO_EE,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0x90},
     SimFault::CompletionFail,
     false,
     0,
     "Copying data...",
     "RAM>EE Failed(2)"},
    {"ram_to_ee_no_completion",
     IDC_BUTTON_RAM_TO_EE,
     IDC_EDIT_PAGE_STATUS,
     {0xF5, 0x04, 0x90},
     SimFault::NoCompletion,
     false,
     0,
     "Copying data...",
     "RAM>EE Failed(3)"},

    {"ram_crc_no_reply",
     IDC_BUTTON_REQUEST_RAM_CRC,
     IDC_EDIT_RAM_CRC,
     {0xF5, 0x04, 0x55},
     SimFault::NoReply,
     false,
     0,
     " ",
     "RAM CRC request failed"},
    {"ram_crc_wrong_echo",
     IDC_BUTTON_REQUEST_RAM_CRC,
     IDC_EDIT_RAM_CRC,
     {0xF5, 0x04, 0x55},
     SimFault::WrongEcho,
     false,
     0,
     " ",
     "RAM CRC request failed"},
    {"ram_crc_no_device",
     IDC_BUTTON_REQUEST_RAM_CRC,
     IDC_EDIT_RAM_CRC,
     {},
     {},
     true,
     0,
     nullptr,
     "old"},

    // The voltage box starts at -2.93 V.
    {"vcom",
     IDC_BUTTON_WRITE_VCOM,
     IDC_EDIT_VCOM_STATUS,
     {0xF5, 0x06, 0x5B, 0x01, 0x25},
     {},
     false,
     0,
     "293d 0x125 - ",
     "293d 0x125 - Pass"},
    {"vcom_no_reply",
     IDC_BUTTON_WRITE_VCOM,
     IDC_EDIT_VCOM_STATUS,
     {0xF5, 0x06, 0x5B, 0x01, 0x25},
     SimFault::NoReply,
     false,
     0,
     "293d 0x125 - ",
     "PMIC VCOM write failed"},
    // The code stays in the box when the board is missing.
    {"vcom_no_device",
     IDC_BUTTON_WRITE_VCOM,
     IDC_EDIT_VCOM_STATUS,
     {},
     {},
     true,
     0,
     nullptr,
     "293d 0x125 - "},

    {"pmic_read_wrong_echo",
     IDC_BUTTON_READ_PMIC_REG,
     IDC_EDIT_STATUS,
     {0xF5, 0x04, 0x5C},
     SimFault::WrongEcho,
     false,
     0,
     "Reading PMIC Registers",
     "uh-oh"},
    {"pmic_read_no_device",
     IDC_BUTTON_READ_PMIC_REG,
     IDC_EDIT_STATUS,
     {},
     {},
     true,
     0,
     nullptr,
     "Fail"},
    {"pmic_write_no_device",
     IDC_BUTTON_WRITE_PMIC_REG,
     IDC_EDIT_STATUS,
     {},
     {},
     true,
     0,
     nullptr,
     "Fail"},
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoardCommands : public BoardWindowFixture, public ::testing::WithParamInterface<CommandCase>
{
};

} // namespace

TEST_P(BoardCommands, ShowTheirTextsWhileRunningAndAfter)
{
    const CommandCase& c = GetParam();
    SetText(c.box, "old");
    dlg->CheckRadioButton(IDC_RADIO_PAGE1, IDC_RADIO_PAGE3, IDC_RADIO_PAGE1 + c.page);
    if (c.fault) board.SetFault(c.request[2], *c.fault);
    if (c.noDevice) board.Disconnect();

    Click(c.button);

    EXPECT_EQ(Text(c.box), c.outcome);
    if (c.noDevice) {
        EXPECT_EQ(prompts.MessagesSoFar(), OpenFailedBoxes());
        EXPECT_TRUE(board.Requests().empty());
        EXPECT_TRUE(writes.empty());
        return;
    }
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
    ASSERT_FALSE(board.Requests().empty());
    EXPECT_EQ(board.Requests().back(), Framed(c.request));
    // The old result was gone from the screen before the board was asked.
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().painted.at(c.box), c.whileRunning);
}

INSTANTIATE_TEST_SUITE_P(Window, BoardCommands, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardWindowFixture, RamCrcIsShownInHexadecimal)
{
    // CRC-8 of 19200 equal bytes, worked out beside the test; a value under 0x10 shows one
    // digit.
    struct Case
    {
        std::uint8_t fill;
        const char* shown;
    };
    for (const Case c : {Case{0x55, "0x95"}, Case{0x0D, "0x6"}}) {
        SCOPED_TRACE(c.shown);
        board.Memory().ram.fill(c.fill);
        Click(IDC_BUTTON_REQUEST_RAM_CRC);
        EXPECT_EQ(Text(IDC_EDIT_RAM_CRC), c.shown);
        EXPECT_EQ(dlg->Boxes().ramCrc, c.shown);
    }
}

TEST_F(BoardWindowFixture, ACommandKeepsWhatWasTypedIntoOtherBoxes)
{
    // Typed but not yet taken by any handler: showing the command's result must not put the
    // old field values back into the boxes.
    SetText(IDC_EDIT_VCOM, "-1.5");
    SetText(IDC_EDIT_ICON_NUMBER, "12");
    Click(IDC_BUTTON_CLEAR_DISPLAY);
    EXPECT_EQ(Text(IDC_EDIT_CLEAR_STATUS), "CLS pass.");
    EXPECT_EQ(Text(IDC_EDIT_VCOM), "-1.5");
    EXPECT_EQ(Text(IDC_EDIT_ICON_NUMBER), "12");
}

TEST_F(BoardWindowFixture, TheLinkSettingSimReachesTheBoardInsideTheProgram)
{
    const ScopedEnv noLink("QUILLON_LINK", std::nullopt); // it would decide first
    // As at start-up: the program's own simulated board, chosen by the setting alone.
    SimBoard& programBoard = RegisterSimulatedBoard();
    settings->WriteProfileString("Link", "Device", "sim");
    dlg->GetBoardLink().SetOverride({}); // the fixture's own link steps aside
    Click(IDC_BUTTON_PING_TARGET);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "v1.2.0");
    ASSERT_FALSE(programBoard.Requests().empty());
    EXPECT_EQ(programBoard.Requests().back(), Framed({0xF5, 0x04, 0x50}));
    EXPECT_TRUE(board.Requests().empty());
}

TEST_F(BoardWindowFixture, ABadValueInABoxIsToldBeforeTheLinkOpens)
{
    // A range message while the link is open would hold a transfer behind a modal box: the
    // board would stream into a queue nobody reads, or wait for the rest of an image.
    std::vector<std::string> whileOpen;
    prompts.OnAsk([this, &whileOpen](const ScriptedPrompts::Asked& asked) {
        if (dlg->GetBoardLink().OpenHandleCount() > 0) whileOpen.push_back(asked.text);
    });
    const std::pair<const char*, int> buttons[] = {
        {"send", IDC_BUTTON_SEND_DISPLAY},       {"read_back", IDC_BUTTON_SHOW_TARGET_IMAGE},
        {"ping", IDC_BUTTON_PING_TARGET},        {"clear", IDC_BUTTON_CLEAR_DISPLAY},
        {"global", IDC_BUTTON_GLOBAL_UPDATE},    {"local", IDC_BUTTON_LOCAL_UPDATE},
        {"ram_crc", IDC_BUTTON_REQUEST_RAM_CRC}, {"ee_to_ram", IDC_BUTTON_EE_TO_RAM},
        {"ram_to_ee", IDC_BUTTON_RAM_TO_EE},     {"pmic_read", IDC_BUTTON_READ_PMIC_REG},
        {"text", IDC_BUTTON_SEND_TEXT},          {"icon_fetch", IDC_BUTTON_GET_TARGET_ICON},
        {"icon_on", IDC_BUTTON_ICON_ON},
    };
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        Settle();
        Type(IDC_EDIT_VCOM, "-7");
        prompts.Clear();
        writes.clear();

        Click(button);

        EXPECT_FALSE(writes.empty()) << "the command still runs";
        ASSERT_FALSE(prompts.MessagesSoFar().empty());
        EXPECT_EQ(prompts.MessagesSoFar()[0], "Please enter a number from -5 to 0.");
        EXPECT_EQ(whileOpen, std::vector<std::string>{});
        whileOpen.clear();
    }
}
