#include "boardsim/SimPtyServer.h"

#include "boardsim/SimTiming.h"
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

// Ten bits a byte on the wire, in nanoseconds, so that an image takes its exact wire time.
constexpr std::int64_t kWireByteNanos = (10 * 1'000'000'000LL + kSimBaud / 2) / kSimBaud;

} // namespace

SimPtyServer::SimPtyServer(SimBoard& board) : m_board(board)
{
    OpenTerminal();
}

SimPtyServer::~SimPtyServer()
{
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
}

bool SimPtyServer::OpenTerminal()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0) return false;
    const char* name = nullptr;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || !(name = ptsname(m_master))) {
        ::close(m_master);
        m_master = -1;
        return false;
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
    return true;
}

void SimPtyServer::HangUp()
{
    // Closing the master side hangs the terminal up for whoever has it open and removes
    // its path; the bytes still on the wire are lost with it.
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
    m_slave = m_master = -1;
    m_pending.clear();
    m_incoming.clear();
    m_inWireFreeNanos = 0;
}

void SimPtyServer::Unplug()
{
    m_board.Disconnect();
    HangUp();
}

bool SimPtyServer::Replug()
{
    if (m_master >= 0) return true;
    if (!OpenTerminal()) return false;
    m_board.Reconnect();
    return true;
}

void SimPtyServer::RunOnce(int maxWaitMs)
{
    if (m_master >= 0 && !m_board.Connected()) HangUp();
    if (m_master < 0) {
        // Unplugged: nothing to serve until the cable is back.
        if (maxWaitMs > 0) ::poll(nullptr, 0, maxWaitMs);
        return;
    }
    int wait = maxWaitMs;
    if (!m_pending.empty()) wait = std::min(wait, 1);
    auto waitUntil = [&](ClockMicros at) {
        const ClockMicros until = at - g_clock.NowMicros();
        wait = std::min<ClockMicros>(wait, until <= 0 ? 0 : (until + 999) / 1000);
    };
    if (auto next = m_board.Outbox().NextArrival()) waitUntil(*next);
    if (!m_incoming.empty()) waitUntil(m_incoming.front().at);
    pollfd p{m_master, POLLIN, 0};
    if (::poll(&p, 1, std::max(wait, 0)) > 0 && (p.revents & POLLIN)) {
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) Arrive(buffer, static_cast<std::size_t>(n), g_clock.NowMicros());
    }
    DeliverDue();
    // A request may have taken the link away.
    if (!m_board.Connected()) {
        HangUp();
        return;
    }
    SendDue();
}

void SimPtyServer::Arrive(const std::uint8_t* data, std::size_t count, ClockMicros now)
{
    // A byte read now was handed to the wire no later than now; each one takes its wire
    // time behind the one before.
    std::int64_t t = std::max(m_inWireFreeNanos, now * 1000);
    for (std::size_t i = 0; i < count; ++i) {
        t += kWireByteNanos;
        m_incoming.push_back({(t + 999) / 1000, data[i]});
    }
    m_inWireFreeNanos = t;
}

void SimPtyServer::DeliverDue()
{
    const ClockMicros now = g_clock.NowMicros();
    while (!m_incoming.empty() && m_incoming.front().at <= now) {
        m_board.Receive(m_incoming.front().value, m_incoming.front().at);
        m_incoming.pop_front();
    }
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
