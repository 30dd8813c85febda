#pragma once
// A simulated board on a pseudo-terminal, served in real time by a thread of its own for as
// long as the object lives: what quillon-board-sim does, inside a test or a benchmark.
#include "boardsim/SimBoard.h"
#include "boardsim/SimPtyServer.h"

#include <atomic>
#include <string>
#include <thread>

class ServedSimBoard
{
public:
    ServedSimBoard();
    ~ServedSimBoard();
    ServedSimBoard(const ServedSimBoard&) = delete;
    ServedSimBoard& operator=(const ServedSimBoard&) = delete;

    // False when no pseudo-terminal could be made (nothing is served then).
    bool Ok() const { return m_server.Ok(); }
    const std::string& Path() const { return m_server.Path(); }
    SimBoard& Board() { return m_board; }

    // Makes every link the program opens from now on reach this board through the serial
    // driver (QUILLON_LINK=tty:PATH), until the object goes.
    void UseAsLink();

private:
    SimBoard m_board;
    SimPtyServer m_server;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_linkSet = false;
};
