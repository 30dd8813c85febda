#pragma once
// Serves a simulated board on a pseudo-terminal in real time, so that the program (or
// anything else) can reach it as the serial device QUILLON_LINK=tty:PATH. A terminal has no
// wire, so the server keeps one both ways: the bytes read from the terminal reach the board
// at their wire arrival times, and replies leave at the board's wire speed and delays.
//
// The terminal is the board's USB cable. When the board's link goes away (SimBoard's
// Disconnect, the LinkGone fault) the terminal is hung up and removed, as the kernel does
// with the serial device of a bridge that is pulled out: a program that has it open gets
// errors from then on, and opening the path fails. Replug makes a new terminal.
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

    // True while a terminal is served: one could be made and the link is plugged in.
    bool Ok() const { return m_master >= 0; }
    // The terminal's path, for QUILLON_LINK=tty:PATH; the last one while unplugged.
    const std::string& Path() const { return m_path; }

    // Pulls the cable: the board's link goes away and the terminal is hung up.
    void Unplug();
    // Plugs it back: the board's link returns on a new terminal (the kernel gives the lowest
    // free number, often the old path). False when no terminal could be made.
    bool Replug();

    // Waits at most maxWaitMs for bytes from the other end, hands the board those that
    // have arrived by now and sends whatever the board has ready; hangs up once the board's
    // link has gone. Call it again and again.
    void RunOnce(int maxWaitMs);

private:
    struct Incoming
    {
        ClockMicros at; // when the byte has fully arrived at the board
        std::uint8_t value;
    };

    bool OpenTerminal();
    void HangUp();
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
