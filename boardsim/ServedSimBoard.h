#pragma once
// A simulated board on a pseudo-terminal, served in real time by a thread of its own for as
// long as the object lives: what quillon-board-sim does, inside a test or a benchmark.
#include "boardsim/SimBoard.h"
#include "boardsim/SimPtyServer.h"
#include "platform/link/LinkContext.h"

#include <atomic>
#include <mutex>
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
    bool Ok() const { return m_ok; }
    // The terminal's path (it changes when the link is plugged back).
    std::string Path() const;
    // The board, to set up or look at while the program is not talking to it: the serving
    // thread uses it too.
    SimBoard& Board() { return m_board; }

    // Makes every link the link object opens from now on reach this board through the serial
    // driver (the choice tty:PATH); also after a replug.
    void UseAsLink(LinkContext& link);

    // The cable: pulled out, the terminal hangs up; plugged back, a new one is served.
    bool Plugged() const;
    void Unplug();
    bool Replug();

private:
    // Holds the server for the caller: the serving thread lets the caller in between two
    // of its turns.
    class Hold
    {
    public:
        explicit Hold(const ServedSimBoard& served);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        const ServedSimBoard& m_served;
        std::unique_lock<std::mutex> m_lock;
    };

    void PointLinkAt(const std::string& path);

    SimBoard m_board;
    SimPtyServer m_server;
    bool m_ok = false;
    mutable std::mutex m_mutex; // the server, between its thread and the caller's
    mutable std::atomic<int> m_callers{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    LinkContext* m_link = nullptr;
};
