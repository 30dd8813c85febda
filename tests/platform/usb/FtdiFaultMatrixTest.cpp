// The board tests' fault matrix over the emulated bridge: every exchange against every reply
// fault, through FT_OpenEx, libftdi1, libusb and usbdevfs, on real time. Whether a command
// passes follows from how it waits (one look at 200 ms, a poll budget, or the icon's 750 ms)
// and from which reply bytes it judges, exactly as on the in-process link.
#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "platform/clock/RealClock.h"
#include "platform/usb/BridgeFixture.h"

#include <array>
#include <functional>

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

int g_reg = 0, g_value = 0;

const Row kRows[] = {
    {"RAM CRC", CMD_RAM_CRC, [](BoardEvents& e) { return RequestRamCrc(e).passed; }, kOneLook},
    {"ping",
     CMD_PING,
     [](BoardEvents& e) { return PingBoard(e).passed; },
     {false, false, true, true, true, true, false}},
    {"clear", CMD_CLEAR, [](BoardEvents& e) { return ClearDisplay(e).passed; }, kOneLook},
    {"EE>RAM", 0xA0, [](BoardEvents& e) { return CopyEepromToRam(0, e).passed; }, kOneLook},
    {"RAM>EE", 0x90, [](BoardEvents& e) { return CopyRamToEeprom(0, e).passed; }, kOneLook},
    {"VCOM", CMD_VCOM_WRITE, [](BoardEvents& e) { return WriteVcom(-2.0f, e).passed; }, kOneLook},
    {"PMIC write", CMD_PMIC_WRITE,
     [](BoardEvents& e) { return WritePmicRegister(1, "5", g_value, e).passed; }, kOneLook},
    {"PMIC read",
     CMD_PMIC_READ,
     [](BoardEvents& e) { return ReadPmicRegisters("1", g_reg, e).passed; },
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

class FaultMatrixTest : public BridgeTest, public ::testing::WithParamInterface<Row>
{
protected:
    // Lets whatever the board still has on the way land (a late reply, a completion byte),
    // as the next open would purge it; otherwise it would come before the next reply.
    void AwaitQuiet()
    {
        RealClock clock;
        for (;;) {
            const std::optional<ClockMicros> next = bridge.WithBoard([&](SimBoard& b) {
                std::uint8_t landed[256];
                while (b.Outbox().Take(landed, sizeof landed, clock.NowMicros()) > 0) {
                }
                return b.Outbox().NextArrival();
            });
            if (!next) return;
            clock.SleepUntil(*next);
        }
    }
};

} // namespace

TEST_P(FaultMatrixTest, ExchangeUnderEveryReplyFault)
{
    const Row& row = GetParam();
    const std::vector<std::uint8_t> icon = {0x02, 0x0A, 0, 0, 0, 0, 32, 0, 32, 0};
    if (row.opcode == CMD_ICON_FETCH) {
        ASSERT_TRUE(StoreIcon(2, icon.data(), icon.size(), std::nullopt, events).passed);
    }

    EXPECT_TRUE(row.run(events)) << row.name << " without a fault";
    for (std::size_t f = 0; f < std::size(kFaults); ++f) {
        AwaitQuiet();
        bridge.WithBoard([&](SimBoard& b) {
            b.SetFault(row.opcode, kFaults[f]);
            return 0;
        });
        EXPECT_EQ(row.run(events), row.passes[f]) << row.name << " " << SimFaultName(kFaults[f]);
        EXPECT_EQ(FT_OpenHandleCount(), 0) << row.name << " " << SimFaultName(kFaults[f]);
        bridge.WithBoard([](SimBoard& b) {
            b.ClearFaults();
            return 0;
        });
        if (kFaults[f] == SimFault::LinkGone) bridge.Replug();
    }
    AwaitQuiet();
    EXPECT_TRUE(row.run(events)) << row.name << " after the faults";
}

INSTANTIATE_TEST_SUITE_P(Usb, FaultMatrixTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });
