#pragma once
// Time that moves only when someone waits: sleeps advance it at once, and every queue-status
// poll advances it by the fixed poll cost.
#include "platform/clock/Clock.h"

class VirtualClock : public Clock
{
public:
    explicit VirtualClock(ClockMicros start = 0) : m_now(start) {}

    ClockMicros NowMicros() override { return m_now; }
    void SleepMicros(ClockMicros micros) override
    {
        if (micros > 0) m_now += micros;
    }
    void ChargePoll() override
    {
        m_now += kPollCostMicros;
        ++m_polls;
    }
    bool IsVirtual() const override { return true; }

    // How many polls were charged since the clock was made.
    long long Polls() const { return m_polls; }

private:
    ClockMicros m_now;
    long long m_polls = 0;
};
