#pragma once
// Wall time from the monotonic clock; sleeps really sleep.
#include "platform/clock/Clock.h"

class RealClock : public Clock
{
public:
    ClockMicros NowMicros() override;
    void SleepMicros(ClockMicros micros) override;
    // Spins until the poll has taken its fixed cost: a driver call that answers from a
    // buffer can be much faster than the board's own driver, and budgets must stay time.
    void ChargePoll() override;
    bool IsVirtual() const override { return false; }
};
