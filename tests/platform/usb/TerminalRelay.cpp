/*
 * Copies bytes both ways on a background thread that polls both ends every 5 ms, so a stop set by
 * the destructor is seen within about 5 ms before the join. Each readable end gets one read of up
 * to 4096 bytes, all written to the other end.
 */
#include "platform/usb/TerminalRelay.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace {

void Copy(int from, int to)
{
    char buffer[4096];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    for (ssize_t done = 0; n > 0 && done < n;) {
        const ssize_t w = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
        // On a short or failed write, waits up to 5 ms for room and retries the rest.
        if (w <= 0) {
            pollfd p{to, POLLOUT, 0};
            ::poll(&p, 1, 5);
            continue;
        }
        done += w;
    }
}

} // namespace

TerminalRelay::TerminalRelay(int a, int b) : m_a(a), m_b(b)
{
    m_thread = std::thread([this] {
        while (!m_stop) {
            pollfd p[2] = {{m_a, POLLIN, 0}, {m_b, POLLIN, 0}};
            if (::poll(p, 2, 5) <= 0) continue;
            if (p[0].revents & POLLIN) Copy(m_a, m_b);
            if (p[1].revents & POLLIN) Copy(m_b, m_a);
            // A side with no one on it (a closed terminal) is waited out, not spun on.
            if ((p[0].revents | p[1].revents) & (POLLHUP | POLLERR))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

TerminalRelay::~TerminalRelay()
{
    m_stop = true;
    m_thread.join();
}
