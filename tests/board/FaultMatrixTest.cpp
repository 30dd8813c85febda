// Every exchange against every reply fault of the board: whether the command passes follows
// from how it waits (one look at 200 ms, a poll budget, or the icon's 750 ms) and from which
// reply bytes it judges.
#include "board/BoardTestSupport.h"
#include "board/FaultMatrixRows.h"

using namespace faultmatrix;

TEST_F(SimBoardTest, EveryExchangeUnderEveryReplyFault)
{
    ASSERT_TRUE(
        StoreIcon(2, kFetchedIcon.data(), kFetchedIcon.size(), std::nullopt, events).passed);

    for (const Row& row : Rows()) {
        EXPECT_TRUE(row.run(events)) << row.name << " without a fault";
        for (std::size_t f = 0; f < std::size(kFaults); ++f) {
            board.SetFault(row.opcode, kFaults[f]);
            EXPECT_EQ(row.run(events), row.passes[f])
                << row.name << " " << SimFaultName(kFaults[f]);
            EXPECT_EQ(boardLink.OpenHandleCount(), 0)
                << row.name << " " << SimFaultName(kFaults[f]);
            board.ClearFaults();
            board.Reconnect();
            clock.SleepMs(1500); // whatever was late has landed and is purged by the next open
        }
    }
}
