/*
 * Models the bridge buffer as the single time at which everything handed on has left the wire.
 * Room, RoomAt, Sent and Forget all work from that time and the time one byte takes.
 */
#include "platform/link/TransmitPacer.h"

#include <algorithm>

void TransmitPacer::SetBaudRate(std::uint32_t baud)
{
    if (baud == 0) return;
    // Rounded to the nearest nanosecond; 115200 baud gives 86806 ns a byte. A zero baud rate keeps
    // the previous value.
    m_byteNanos = (10 * 1'000'000'000LL + baud / 2) / baud;
}

std::size_t TransmitPacer::Room(ClockMicros now) const
{
    const std::int64_t ahead = m_wireFreeNanos - now * 1000;
    if (ahead <= 0) return kBridgeTransmitBytes;
    // A byte partly on the wire still holds its place in the buffer.
    const std::int64_t queued = (ahead + m_byteNanos - 1) / m_byteNanos;
    const auto buffer = static_cast<std::int64_t>(kBridgeTransmitBytes);
    return queued >= buffer ? 0 : static_cast<std::size_t>(buffer - queued);
}

ClockMicros TransmitPacer::RoomAt(std::size_t count) const
{
    const auto keep =
        static_cast<std::int64_t>(kBridgeTransmitBytes - std::min(count, kBridgeTransmitBytes));
    const std::int64_t at = m_wireFreeNanos - keep * m_byteNanos;
    return at <= 0 ? 0 : (at + 999) / 1000;
}

void TransmitPacer::Sent(std::size_t count, ClockMicros now)
{
    m_wireFreeNanos =
        std::max(m_wireFreeNanos, now * 1000) + static_cast<std::int64_t>(count) * m_byteNanos;
}

void TransmitPacer::Forget(ClockMicros now)
{
    m_wireFreeNanos = std::min(m_wireFreeNanos, now * 1000);
}
