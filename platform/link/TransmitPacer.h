#pragma once
// The transmit side of a USB serial bridge: it takes bytes only as fast as its small
// transmit buffer empties onto the wire. The serial driver keeps to it, so that a device with
// no wire of its own (a pseudo-terminal) meets the other end at the speed a bridge would.
#include "platform/clock/Clock.h"

#include <cstddef>
#include <cstdint>

// The transmit buffer of an FT232R bridge.
constexpr std::size_t kBridgeTransmitBytes = 256;

class TransmitPacer
{
public:
    explicit TransmitPacer(std::uint32_t baud = 115200) { SetBaudRate(baud); }

    // Ten bits a byte on the wire: start bit, eight data bits, stop bit.
    void SetBaudRate(std::uint32_t baud);

    // How many bytes may be handed on at `now` without running more than the buffer ahead
    // of the wire.
    std::size_t Room(ClockMicros now) const;
    // When there will be room for count bytes (at most the buffer).
    ClockMicros RoomAt(std::size_t count) const;
    // Notes bytes handed on at `now`; they go onto the wire behind those still queued.
    void Sent(std::size_t count, ClockMicros now);
    // Forgets what is queued (a purge of the transmit side).
    void Forget(ClockMicros now);

private:
    std::int64_t m_byteNanos = 0;
    std::int64_t m_wireFreeNanos = 0; // when everything handed on has left the wire
};
