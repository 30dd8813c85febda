// The board tests' fault matrix over the emulated bridge: every exchange against every reply
// fault, through FT_OpenEx, libftdi1, libusb and usbdevfs, on real time. Whether a command
// passes follows from how it waits (one look at 200 ms, a poll budget, or the icon's 750 ms)
// and from which reply bytes it judges, exactly as on the in-process link.
#include "board/FaultMatrixRows.h"
#include "platform/clock/RealClock.h"
#include "platform/usb/BridgeFixture.h"

using namespace faultmatrix;

namespace {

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
    if (row.opcode == CMD_ICON_FETCH) {
        ASSERT_TRUE(
            StoreIcon(2, kFetchedIcon.data(), kFetchedIcon.size(), std::nullopt, events).passed);
    }

    EXPECT_TRUE(row.run(events)) << row.name << " without a fault";
    for (std::size_t f = 0; f < std::size(kFaults); ++f) {
        AwaitQuiet();
        bridge.WithBoard([&](SimBoard& b) {
            b.SetFault(row.opcode, kFaults[f]);
            return 0;
        });
        EXPECT_EQ(row.run(events), row.passes[f]) << row.name << " " << SimFaultName(kFaults[f]);
        EXPECT_EQ(link.OpenHandleCount(), 0) << row.name << " " << SimFaultName(kFaults[f]);
        bridge.WithBoard([](SimBoard& b) {
            b.ClearFaults();
            return 0;
        });
        if (kFaults[f] == SimFault::LinkGone) bridge.Replug();
    }
    AwaitQuiet();
    EXPECT_TRUE(row.run(events)) << row.name << " after the faults";
}

INSTANTIATE_TEST_SUITE_P(Usb, FaultMatrixTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });
