#include "platform/clock/RealClock.h"
#include "platform/clock/VirtualClock.h"

#include <gtest/gtest.h>

TEST(Clock, VirtualTimeMovesOnlyBySleepsAndPolls)
{
    VirtualClock clock(500);
    EXPECT_EQ(clock.NowMicros(), 500);
    clock.SleepMs(3);
    clock.SleepMicros(-10); // nothing
    EXPECT_EQ(clock.NowMicros(), 3500);
    clock.SleepUntil(3000); // already past
    EXPECT_EQ(clock.NowMicros(), 3500);
    for (int i = 0; i < 100000; ++i) clock.ChargePoll();
    // A budget of 100000 polls is one second.
    EXPECT_EQ(clock.NowMicros(), 3500 + 1'000'000);
    EXPECT_EQ(clock.Polls(), 100000);
}

TEST(Clock, CurrentClockIsRealUnlessOneIsInstalled)
{
    EXPECT_FALSE(CurrentClock().IsVirtual());
    VirtualClock outer, inner;
    {
        ScopedClock useOuter(outer);
        EXPECT_EQ(&CurrentClock(), &outer);
        {
            ScopedClock useInner(inner);
            EXPECT_EQ(&CurrentClock(), &inner);
        }
        EXPECT_EQ(&CurrentClock(), &outer);
    }
    EXPECT_FALSE(CurrentClock().IsVirtual());
}

TEST(Clock, RealPollsCostAtLeastTheirFixedTime)
{
    // Polls that a driver answers from a buffer must still spend the budget's time.
    RealClock clock;
    const ClockMicros start = clock.NowMicros();
    for (int i = 0; i < 100; ++i) clock.ChargePoll();
    EXPECT_GE(clock.NowMicros() - start, 100 * kPollCostMicros);
}
