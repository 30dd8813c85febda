/*
 * Holds the process-wide clock choice: CurrentClock answers the installed clock or falls back to
 * one real clock made on first use, and ScopedClock swaps a clock in and restores the one before
 * it, so scopes must end in reverse order.
 */
#include "platform/clock/Clock.h"

#include "platform/clock/RealClock.h"

#include <chrono>
#include <thread>

namespace {

RealClock& TheRealClock()
{
    static RealClock clock;
    return clock;
}

Clock* g_current = nullptr;

} // namespace

ClockMicros RealClock::NowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void RealClock::SleepMicros(ClockMicros micros)
{
    if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

void RealClock::ChargePoll()
{
    const ClockMicros until = NowMicros() + kPollCostMicros;
    // Spins rather than sleeping, so that the poll takes its cost and little more.
    while (NowMicros() < until) {
    }
}

Clock& CurrentClock()
{
    return g_current ? *g_current : TheRealClock();
}

void SetCurrentClock(Clock* clock)
{
    g_current = clock;
}

ScopedClock::ScopedClock(Clock& clock) : m_previous(g_current)
{
    g_current = &clock;
}

ScopedClock::~ScopedClock()
{
    g_current = m_previous;
}
