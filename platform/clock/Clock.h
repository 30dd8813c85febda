#pragma once
// The time source behind every sleep, poll and time-out of the board link. The program runs
// on real time; tests and the in-process simulated board may switch to a virtual clock, so
// that a 20-second exchange runs in milliseconds and still takes every wait it should.
#include <cstdint>

using ClockMicros = std::int64_t;

// A queue-status poll costs at least this much time, so that a budget counted in polls is
// also a budget in time (10 us a poll: 100000 polls take one second).
constexpr ClockMicros kPollCostMicros = 10;

class Clock
{
public:
    virtual ~Clock() = default;

    // Microseconds since an arbitrary start; never goes backwards.
    virtual ClockMicros NowMicros() = 0;
    // Waits the given time; nothing for zero or less.
    virtual void SleepMicros(ClockMicros micros) = 0;
    // Accounts for one queue-status poll.
    virtual void ChargePoll() = 0;
    // True when time moves only by sleeps and polls.
    virtual bool IsVirtual() const = 0;

    void SleepMs(int ms) { SleepMicros(static_cast<ClockMicros>(ms) * 1000); }
    void SleepUntil(ClockMicros when) { SleepMicros(when - NowMicros()); }
};

// The clock in use; the real clock unless one was installed.
Clock& CurrentClock();
// Installs a clock (null: back to the real clock). The caller keeps it alive while installed.
void SetCurrentClock(Clock* clock);

// Installs a clock for the lifetime of the object and puts back the previous one.
class ScopedClock
{
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous;
};
