#include "platform/link/DeviceLock.h"

#include "platform/clock/Clock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// How often a busy lock is tried again while waiting for it.
constexpr int kRetryMs = 20;

} // namespace

DeviceLock::~DeviceLock()
{
    ::close(m_fd); // lets the flock go
}

DeviceLockTaken DeviceLocks::Lock(const std::string& node)
{
    DeviceLockTaken taken;
    struct stat st
    {
    };
    if (::stat(node.c_str(), &st) != 0) return taken;
    const FileId id{st.st_dev, st.st_ino};
    if (const auto it = m_held.find(id); it != m_held.end()) {
        if (std::shared_ptr<DeviceLock> lock = it->second.lock()) {
            taken.lock = std::move(lock);
            return taken;
        }
    }
    // Read access is enough for a lock; no-tty so that a terminal never becomes ours, and
    // no waiting for a modem's carrier.
    const int fd = ::open(node.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return taken;

    DeviceLockScope* scope = m_innermost;
    Clock& clock = CurrentClock();
    const ClockMicros deadline =
        clock.NowMicros() + (scope ? ClockMicros(scope->m_waitMs) * 1000 : 0);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            // A file that takes no locks: go on without one.
            ::close(fd);
            return taken;
        }
        const bool stop = scope && scope->m_stopWaiting && scope->m_stopWaiting();
        if (stop || clock.NowMicros() >= deadline) {
            ::close(fd);
            m_busy = true;
            m_busyNode = node;
            taken.busy = true;
            return taken;
        }
        clock.SleepMs(kRetryMs);
    }
    taken.lock = std::make_shared<DeviceLock>(node, fd);
    m_held[id] = taken.lock;
    if (scope) scope->m_held.push_back(taken.lock);
    return taken;
}

DeviceLockScope::DeviceLockScope(DeviceLocks& locks, std::uint32_t waitMs,
                                 std::function<bool()> stopWaiting)
    : m_locks(locks), m_waitMs(waitMs), m_stopWaiting(std::move(stopWaiting)),
      m_outer(locks.m_innermost)
{
    locks.m_innermost = this;
}

DeviceLockScope::~DeviceLockScope()
{
    m_locks.m_innermost = m_outer;
    // An outer scope keeps what this one took: the command it belongs to is still running.
    if (m_outer) m_outer->m_held.insert(m_outer->m_held.end(), m_held.begin(), m_held.end());
}

std::vector<std::string> DeviceLockScope::Nodes() const
{
    std::vector<std::string> nodes;
    for (const auto& lock : m_held) nodes.push_back(lock->Node());
    return nodes;
}

void DeviceLocks::ForgetBusy()
{
    m_busy = false;
    m_busyNode.clear();
}
