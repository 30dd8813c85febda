#pragma once
// Serves a simulated board on a pseudo-terminal in real time, so that the program (or
// anything else) can reach it as the serial device QUILLON_LINK=tty:PATH. A terminal has no
// wire, so the server keeps one both ways: the bytes read from the terminal reach the board
// at their wire arrival times, and replies leave at the board's wire speed and delays.
#include "boardsim/SimBoard.h"

#include <cstdint>
#include <deque>
#include <string>

class SimPtyServer
{
public:
    explicit SimPtyServer(SimBoard& board);
    ~SimPtyServer();
    SimPtyServer(const SimPtyServer&) = delete;
    SimPtyServer& operator=(const SimPtyServer&) = delete;

    // False when no pseudo-terminal could be made.
    bool Ok() const { return m_master >= 0; }
    // The terminal's path, for QUILLON_LINK=tty:PATH.
    const std::string& Path() const { return m_path; }

    // Waits at most maxWaitMs for bytes from the other end, hands the board those that
    // have arrived by now and sends whatever the board has ready. Call it again and again.
    void RunOnce(int maxWaitMs);

private:
    struct Incoming
    {
        ClockMicros at; // when the byte has fully arrived at the board
        std::uint8_t value;
    };

    // Puts bytes read at `now` on the wire behind those still travelling.
    void Arrive(const std::uint8_t* data, std::size_t count, ClockMicros now);
    void DeliverDue();
    void SendDue();

    SimBoard& m_board;
    int m_master = -1;
    int m_slave = -1; // kept open, so that the terminal lives while no program has it open
    std::string m_path;
    std::string m_pending; // due bytes the terminal did not take yet
    std::deque<Incoming> m_incoming;
    std::int64_t m_inWireFreeNanos = 0; // when the last byte read has arrived
};
