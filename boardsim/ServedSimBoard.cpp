/*
 * Serves the simulated board's pseudo-terminal from a background thread, in turns of RunOnce(5)
 * under a mutex; each public call that reaches the server takes a Hold to get in between turns.
 */
#include "boardsim/ServedSimBoard.h"

#include <cstdlib>

ServedSimBoard::ServedSimBoard() : m_server(m_board), m_ok(m_server.Ok())
{
    if (!m_ok) return;
    m_thread = std::thread([this] {
        while (!m_stop) {
            {
                std::lock_guard lock(m_mutex);
                m_server.RunOnce(5);
            }
            while (m_callers > 0 && !m_stop) std::this_thread::yield();
        }
    });
}

ServedSimBoard::Hold::Hold(const ServedSimBoard& served) : m_served(served)
{
    // Counting before locking makes the serving thread yield after its turn rather than retake the
    // mutex at once.
    ++m_served.m_callers;
    m_lock = std::unique_lock(m_served.m_mutex);
}

ServedSimBoard::Hold::~Hold()
{
    m_lock.unlock();
    --m_served.m_callers;
}

ServedSimBoard::~ServedSimBoard()
{
    if (!m_thread.joinable()) return;
    m_stop = true;
    m_thread.join();
}

std::string ServedSimBoard::Path() const
{
    Hold hold(*this);
    return m_server.Path();
}

void ServedSimBoard::UseAsLink(LinkContext& link)
{
    if (!Ok()) return;
    m_link = &link;
    PointLinkAt(Path());
}

void ServedSimBoard::PointLinkAt(const std::string& path)
{
    m_link->SetChoice("tty:" + path);
}

bool ServedSimBoard::Plugged() const
{
    Hold hold(*this);
    return m_server.Ok();
}

void ServedSimBoard::Unplug()
{
    Hold hold(*this);
    m_server.Unplug();
}

bool ServedSimBoard::Replug()
{
    Hold hold(*this);
    if (!m_server.Replug()) return false;
    // m_server.Path is used, not Path, whose own Hold would lock the mutex already held here.
    if (m_link) PointLinkAt(m_server.Path());
    return true;
}
