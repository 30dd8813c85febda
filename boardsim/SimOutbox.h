#pragma once
// The bytes the simulated board sends, each stamped with the time it has fully arrived at
// the host: one after the other at wire speed, none before the board sent it.
#include "platform/clock/Clock.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

class SimOutbox
{
public:
    // Sends bytes starting no earlier than `from`, behind whatever is still on the wire.
    void Send(const std::uint8_t* data, std::size_t count, ClockMicros from);

    // Bytes that have arrived by now and were not taken.
    std::size_t Arrived(ClockMicros now) const;
    // Takes up to max arrived bytes; returns how many.
    std::size_t Take(std::uint8_t* out, std::size_t max, ClockMicros now);
    // Discards the arrived bytes; those still on the wire keep coming.
    void DropArrived(ClockMicros now);
    // When the next byte not yet taken arrives (nothing when none is queued).
    std::optional<ClockMicros> NextArrival() const;
    void Clear();

private:
    struct Byte
    {
        ClockMicros at;
        std::uint8_t value;
    };
    std::deque<Byte> m_bytes;
    ClockMicros m_wireFree = 0;
};
