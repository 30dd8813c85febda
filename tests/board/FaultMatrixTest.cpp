// Every exchange against every reply fault of the board: whether the command passes follows
// from how it waits (one look at 200 ms, a poll budget, or the icon's 750 ms) and from which
// reply bytes it judges.
#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"

#include <functional>
#include <map>

namespace {

const SimFault kFaults[] = {SimFault::NoReply,    SimFault::WrongEcho, SimFault::ShortReply,
                            SimFault::SplitReply, SimFault::LateReply, SimFault::GarbledReply,
                            SimFault::LinkGone};

struct Row
{
    const char* name;
    std::uint8_t opcode;
    std::function<bool(BoardEvents&)> run;
    // Passes under NoReply, WrongEcho, ShortReply, SplitReply, LateReply, GarbledReply, LinkGone.
    std::array<bool, 7> passes;
};

constexpr std::array<bool, 7> kOneLook = {false, false, false, false, false, true, false};

} // namespace

TEST_F(SimBoardTest, EveryExchangeUnderEveryReplyFault)
{
    int reg = 0, value = 0;
    const std::vector<Row> rows = {
        {"RAM CRC", CMD_RAM_CRC, [](BoardEvents& e) { return RequestRamCrc(e).passed; }, kOneLook},
        {"ping",
         CMD_PING,
         [](BoardEvents& e) { return PingBoard(e).passed; },
         {false, false, true, true, true, true, false}},
        {"clear", CMD_CLEAR, [](BoardEvents& e) { return ClearDisplay(e).passed; }, kOneLook},
        {"EE>RAM", 0xA0, [](BoardEvents& e) { return CopyEepromToRam(0, e).passed; }, kOneLook},
        {"RAM>EE", 0x90, [](BoardEvents& e) { return CopyRamToEeprom(0, e).passed; }, kOneLook},
        {"VCOM", CMD_VCOM_WRITE, [](BoardEvents& e) { return WriteVcom(-2.0f, e).passed; },
         kOneLook},
        {"PMIC write", CMD_PMIC_WRITE,
         [&](BoardEvents& e) { return WritePmicRegister(1, "5", value, e).passed; }, kOneLook},
        {"PMIC read",
         CMD_PMIC_READ,
         [&](BoardEvents& e) { return ReadPmicRegisters("1", reg, e).passed; },
         {false, false, true, true, false, true, false}},
        {"text",
         CMD_TEXT_UPDATE,
         [](BoardEvents& e) { return SendTextUpdate(0, 0, "t", e).passed; },
         {false, false, false, true, true, true, false}},
        {"icon store", CMD_ICON_STORE,
         [](BoardEvents& e) { return StoreIcon(1, nullptr, 0, std::nullopt, e).passed; }, kOneLook},
        // The fetch does not look at the echo; a garbled header is an invalid rectangle.
        {"icon fetch",
         CMD_ICON_FETCH,
         [](BoardEvents& e) { return FetchIcon(2, e).passed; },
         {false, true, false, true, true, false, false}},
    };
    const std::vector<std::uint8_t> icon = {0x02, 0x0A, 0, 0, 0, 0, 32, 0, 32, 0};
    ASSERT_TRUE(StoreIcon(2, icon.data(), icon.size(), std::nullopt, events).passed);

    for (const Row& row : rows) {
        EXPECT_TRUE(row.run(events)) << row.name << " without a fault";
        for (std::size_t f = 0; f < std::size(kFaults); ++f) {
            board.SetFault(row.opcode, kFaults[f]);
            EXPECT_EQ(row.run(events), row.passes[f])
                << row.name << " " << SimFaultName(kFaults[f]);
            EXPECT_EQ(FT_OpenHandleCount(), 0) << row.name << " " << SimFaultName(kFaults[f]);
            board.ClearFaults();
            board.Reconnect();
            clock.SleepMs(1500); // whatever was late has landed and is purged by the next open
        }
    }
}
