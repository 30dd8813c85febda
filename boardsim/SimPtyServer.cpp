#include "boardsim/SimPtyServer.h"

#include "platform/clock/RealClock.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

RealClock g_clock;

} // namespace

SimPtyServer::SimPtyServer(SimBoard& board) : m_board(board)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0) return;
    const char* name = nullptr;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || !(name = ptsname(m_master))) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_path = name;
    m_slave = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave >= 0) {
        // Raw from the start: a terminal that echoed would send the board's bytes back to it.
        termios tio{};
        if (tcgetattr(m_slave, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(m_slave, TCSANOW, &tio);
        }
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

SimPtyServer::~SimPtyServer()
{
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
}

void SimPtyServer::RunOnce(int maxWaitMs)
{
    if (m_master < 0) return;
    int wait = maxWaitMs;
    if (!m_pending.empty()) wait = std::min(wait, 1);
    if (auto next = m_board.Outbox().NextArrival()) {
        const ClockMicros until = *next - g_clock.NowMicros();
        wait = std::min<ClockMicros>(wait, until <= 0 ? 0 : (until + 999) / 1000);
    }
    pollfd p{m_master, POLLIN, 0};
    if (::poll(&p, 1, std::max(wait, 0)) > 0 && (p.revents & POLLIN)) {
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        const ClockMicros now = g_clock.NowMicros();
        for (ssize_t i = 0; i < n; ++i) m_board.Receive(buffer[i], now);
    }
    SendDue();
}

void SimPtyServer::SendDue()
{
    std::uint8_t buffer[4096];
    std::size_t n;
    while ((n = m_board.Outbox().Take(buffer, sizeof buffer, g_clock.NowMicros())) > 0)
        m_pending.append(reinterpret_cast<const char*>(buffer), n);
    while (!m_pending.empty()) {
        const ssize_t written = ::write(m_master, m_pending.data(), m_pending.size());
        if (written <= 0) break; // the terminal is full; the rest goes next time
        m_pending.erase(0, static_cast<std::size_t>(written));
    }
}
