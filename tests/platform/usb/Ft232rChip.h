#pragma once
// An FT232R as the host sees it over USB, with the simulated board on its serial side: the
// vendor control requests libftdi sends (reset, purge, baud rate, line settings, flow
// control, latency timer, modem status), a transmit FIFO that puts the host's bytes on the
// wire at the configured baud rate, and bulk IN packets of 64 bytes that begin with the two
// modem-status bytes and end short when the latency timer runs out.
// Not thread-safe: the bridge calls it under its own lock.
#include "boardsim/SimBoard.h"
#include "platform/clock/Clock.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class Ft232rChip
{
public:
    explicit Ft232rChip(SimBoard& board) : m_board(board) {}

    // A vendor control request (bmRequestType 0x40 or 0xC0). IN requests put their answer in
    // reply. False when the chip stalls the request.
    bool Control(std::uint8_t requestType, std::uint8_t request, std::uint16_t value,
                 std::uint16_t index, std::vector<std::uint8_t>& reply, ClockMicros now);

    // Takes bytes from a bulk OUT transfer as far as the transmit FIFO has room at now and
    // hands them to the board at their wire arrival times. Returns how many it took.
    std::size_t TakeFromHost(const std::uint8_t* data, std::size_t count, ClockMicros now);

    // Adds the packets the chip sends at now to a bulk IN transfer of size bytes, of which
    // filled are filled. True when the transfer is complete (a short packet, or full).
    bool FillIn(std::uint8_t* buffer, std::size_t size, std::size_t& filled, ClockMicros now);

    // The chip answers no IN token (NAK) from now for micros, once the host has been sent
    // afterBytes more bytes of the board's.
    void StallIn(std::size_t afterBytes, ClockMicros micros);

    // Bytes received from the host in all, bytes sent to the host in all.
    std::size_t BytesFromHost() const { return m_fromHost; }
    std::size_t BytesToHost() const { return m_toHostCount; }
    std::uint32_t Baud() const { return m_baud; }
    int LatencyMs() const { return m_latencyMs; }
    std::uint16_t FlowControl() const { return m_flow; }
    std::uint16_t LineSettings() const { return m_line; }

private:
    void CollectFromBoard(ClockMicros now);
    bool SameRateAsBoard() const;

    SimBoard& m_board;
    std::uint32_t m_baud = 9600; // as the chip comes up
    int m_latencyMs = 16;
    std::uint16_t m_flow = 0;
    std::uint16_t m_line = 0x0008;

    std::deque<ClockMicros> m_txFifo; // wire arrival times of bytes not yet sent
    ClockMicros m_wireFree = 0;
    std::size_t m_fromHost = 0;

    std::deque<std::uint8_t> m_rxFifo; // the board's bytes waiting for the host
    ClockMicros m_lastPacket = 0;
    std::size_t m_toHostCount = 0;

    bool m_stallArmed = false;
    std::size_t m_stallAt = 0;
    ClockMicros m_stallFor = 0;
    ClockMicros m_stallUntil = 0;
};
