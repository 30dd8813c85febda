#include "boardsim/ServedSimBoard.h"

#include <cstdlib>

ServedSimBoard::ServedSimBoard() : m_server(m_board)
{
    if (!m_server.Ok()) return;
    m_thread = std::thread([this] {
        while (!m_stop) m_server.RunOnce(5);
    });
}

ServedSimBoard::~ServedSimBoard()
{
    if (m_linkSet) unsetenv("QUILLON_LINK");
    if (!m_thread.joinable()) return;
    m_stop = true;
    m_thread.join();
}

void ServedSimBoard::UseAsLink()
{
    if (!Ok()) return;
    setenv("QUILLON_LINK", ("tty:" + m_server.Path()).c_str(), 1);
    m_linkSet = true;
}
