#include "platform/usb/Ft232rChip.h"

#include "boardsim/SimTiming.h"
#include "platform/link/TransmitPacer.h"

#include <algorithm>

namespace {

constexpr std::size_t kPacketBytes = 64;
constexpr std::size_t kStatusBytes = 2;
constexpr std::size_t kPacketData = kPacketBytes - kStatusBytes;
// Modem status (CTS, DSR low; bit 0 set as the chip does) and line status (transmitter empty).
constexpr std::uint8_t kModemStatus[kStatusBytes] = {0x01, 0x60};

// The baud rate an FT232R makes of a divisor: 3 MHz over an integer with an eighths
// fraction coded in three bits.
std::uint32_t DecodeBaud(std::uint16_t value, std::uint16_t index)
{
    const std::uint32_t encoded = value | (static_cast<std::uint32_t>(index) << 16);
    static constexpr std::uint32_t kEighths[8] = {0, 4, 2, 1, 3, 5, 6, 7};
    const std::uint32_t whole = encoded & 0x3FFF;
    const std::uint32_t fraction = kEighths[(encoded >> 14) & 7];
    if (whole == 0 && fraction == 0) return 3'000'000;
    if (whole == 1 && fraction == 0) return 2'000'000;
    return static_cast<std::uint32_t>(24'000'000ull / (whole * 8 + fraction));
}

} // namespace

bool Ft232rChip::SameRateAsBoard() const
{
    // A UART tolerates a few per cent; 115200 is 115385 on this chip.
    const double ratio = static_cast<double>(m_baud) / kSimBaud;
    return ratio > 0.97 && ratio < 1.03;
}

bool Ft232rChip::Control(std::uint8_t requestType, std::uint8_t request, std::uint16_t value,
                         std::uint16_t index, std::vector<std::uint8_t>& reply, ClockMicros now)
{
    reply.clear();
    if (requestType == 0xC0) {
        switch (request) {
        case 0x05: // poll modem status
            reply.assign(kModemStatus, kModemStatus + kStatusBytes);
            return true;
        case 0x0A: // latency timer
            reply.push_back(static_cast<std::uint8_t>(m_latencyMs));
            return true;
        case 0x0C: // pins
            reply.push_back(0xFF);
            return true;
        default:
            return false;
        }
    }
    if (requestType != 0x40) return false;
    switch (request) {
    case 0x00: // reset; 1 empties the bytes from the host, 2 those for the host
        if (value == 0 || value == 1) m_txFifo.clear();
        if (value == 0 || value == 2) {
            CollectFromBoard(now);
            m_rxFifo.clear();
        }
        return value <= 2;
    case 0x01: // modem control lines
    case 0x06: // event character
    case 0x07: // error character
    case 0x0B: // bit mode
        return true;
    case 0x02: // flow control, in the high byte of the index
        m_flow = index & 0xFF00;
        return true;
    case 0x03:
        m_baud = DecodeBaud(value, index);
        return true;
    case 0x04: // data bits, parity, stop bits
        m_line = value;
        return true;
    case 0x09:
        m_latencyMs = std::max(1, value & 0xFF);
        return true;
    default:
        return false;
    }
}

std::size_t Ft232rChip::TakeFromHost(const std::uint8_t* data, std::size_t count, ClockMicros now)
{
    while (!m_txFifo.empty() && m_txFifo.front() <= now) m_txFifo.pop_front();
    const std::size_t room = kBridgeTransmitBytes - m_txFifo.size();
    const std::size_t take = std::min(room, count);
    const ClockMicros byteMicros = (10'000'000 + m_baud / 2) / m_baud;
    const bool sameRate = SameRateAsBoard();
    for (std::size_t i = 0; i < take; ++i) {
        const ClockMicros at = std::max(now, m_wireFree) + byteMicros;
        m_wireFree = at;
        m_txFifo.push_back(at);
        // At another rate the board's UART makes garbage of every byte.
        m_board.Receive(sameRate ? data[i] : static_cast<std::uint8_t>(~data[i]), at);
        ++m_fromHost;
        if (!m_board.Connected()) return i + 1;
    }
    return take;
}

void Ft232rChip::CollectFromBoard(ClockMicros now)
{
    std::uint8_t bytes[512];
    const bool sameRate = SameRateAsBoard();
    std::size_t n;
    while ((n = m_board.Outbox().Take(bytes, sizeof bytes, now)) > 0) {
        for (std::size_t i = 0; i < n; ++i)
            m_rxFifo.push_back(sameRate ? bytes[i] : static_cast<std::uint8_t>(~bytes[i]));
    }
}

void Ft232rChip::StallIn(std::size_t afterBytes, ClockMicros micros)
{
    m_stallArmed = true;
    m_stallAt = m_toHostCount + afterBytes;
    m_stallFor = micros;
}

bool Ft232rChip::FillIn(std::uint8_t* buffer, std::size_t size, std::size_t& filled,
                        ClockMicros now)
{
    CollectFromBoard(now);
    if (now < m_stallUntil) return false;
    for (;;) {
        std::size_t may = m_rxFifo.size();
        if (m_stallArmed) {
            if (m_toHostCount >= m_stallAt) {
                m_stallArmed = false;
                m_stallUntil = now + m_stallFor;
                return false;
            }
            may = std::min(may, m_stallAt - m_toHostCount);
        }
        const std::size_t room = size - filled;
        if (room < kStatusBytes) return true;
        std::size_t data;
        bool last;
        if (may >= kPacketData && room >= kPacketBytes) {
            data = kPacketData; // a full packet: the transfer goes on
            last = false;
        } else if (now - m_lastPacket >= ClockMicros(m_latencyMs) * 1000) {
            data = std::min({may, kPacketData, room - kStatusBytes}); // short: the transfer ends
            last = true;
        } else {
            return false;
        }
        std::copy(kModemStatus, kModemStatus + kStatusBytes, buffer + filled);
        for (std::size_t i = 0; i < data; ++i) {
            buffer[filled + kStatusBytes + i] = m_rxFifo.front();
            m_rxFifo.pop_front();
        }
        filled += kStatusBytes + data;
        m_toHostCount += data;
        m_lastPacket = now;
        if (last || filled == size) return true;
    }
}
