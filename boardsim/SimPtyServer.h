#pragma once
// Serves a simulated board on a pseudo-terminal in real time, so that the program (or
// anything else) can reach it as the serial device QUILLON_LINK=tty:PATH. Replies leave at
// the board's wire speed and delays.
#include "boardsim/SimBoard.h"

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

    // Waits at most maxWaitMs for bytes from the other end, hands them to the board and
    // sends whatever the board has ready by now. Call it again and again.
    void RunOnce(int maxWaitMs);

private:
    void SendDue();

    SimBoard& m_board;
    int m_master = -1;
    int m_slave = -1; // kept open, so that the terminal lives while no program has it open
    std::string m_path;
    std::string m_pending; // due bytes the terminal did not take yet
};
