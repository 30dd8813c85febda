/*
 * Keeps the board's outgoing bytes in arrival order with their arrival times. The link device and
 * the terminal server hand each byte to the host only once it is due.
 */
#include "boardsim/SimOutbox.h"

#include "boardsim/SimTiming.h"

#include <algorithm>

void SimOutbox::Send(const std::uint8_t* data, std::size_t count, ClockMicros from)
{
    // Example: sending 3 bytes from 1000 on an idle wire stamps them 1087, 1174 and 1261. A later
    // Send from 1100 then starts its first byte after 1261.
    ClockMicros t = std::max(from, m_wireFree);
    for (std::size_t i = 0; i < count; ++i) {
        t += kSimByteMicros;
        m_bytes.push_back({t, data[i]});
    }
    m_wireFree = t;
}

std::size_t SimOutbox::Arrived(ClockMicros now) const
{
    // Arrival times only grow, so the arrived bytes are a prefix.
    auto end = std::partition_point(m_bytes.begin(), m_bytes.end(),
                                    [now](const Byte& b) { return b.at <= now; });
    return static_cast<std::size_t>(end - m_bytes.begin());
}

std::size_t SimOutbox::Take(std::uint8_t* out, std::size_t max, ClockMicros now)
{
    std::size_t n = 0;
    while (n < max && !m_bytes.empty() && m_bytes.front().at <= now) {
        out[n++] = m_bytes.front().value;
        m_bytes.pop_front();
    }
    return n;
}

void SimOutbox::DropArrived(ClockMicros now)
{
    while (!m_bytes.empty() && m_bytes.front().at <= now) m_bytes.pop_front();
}

std::optional<ClockMicros> SimOutbox::NextArrival() const
{
    if (m_bytes.empty()) return std::nullopt;
    return m_bytes.front().at;
}

void SimOutbox::Clear()
{
    m_bytes.clear();
}
