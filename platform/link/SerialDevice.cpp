#include "platform/link/SerialDevice.h"

#include "platform/clock/Clock.h"
#include "platform/link/DeviceLock.h"
#include "platform/link/SerialPortFinder.h"
#include "platform/link/TransmitPacer.h"

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t SpeedFor(std::uint32_t baud)
{
    switch (baud) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return B0;
    }
}

class SerialDevice : public LinkDevice
{
public:
    SerialDevice(int fd, std::string path, std::shared_ptr<DeviceLock> lock)
        : m_fd(fd), m_name("tty:" + std::move(path)), m_lock(std::move(lock))
    {
    }
    std::string Name() const override { return m_name; }
    ~SerialDevice() override { ::close(m_fd); }

    bool Configure(std::uint32_t baud)
    {
        termios tio{};
        if (tcgetattr(m_fd, &tio) != 0) return false;
        cfmakeraw(&tio);
        tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS | CSIZE);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        const speed_t speed = SpeedFor(baud);
        if (speed == B0) return false;
        cfsetispeed(&tio, speed);
        cfsetospeed(&tio, speed);
        return tcsetattr(m_fd, TCSANOW, &tio) == 0;
    }

    bool SetBaudRate(std::uint32_t baud) override
    {
        if (!Configure(baud)) return false;
        m_pacer.SetBaudRate(baud);
        return true;
    }

    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override
    {
        m_readMs = readMs;
        m_writeMs = writeMs;
        return true;
    }

    bool Purge(bool receive, bool transmit) override
    {
        if (transmit) m_pacer.Forget(CurrentClock().NowMicros());
        if (receive && transmit) return tcflush(m_fd, TCIOFLUSH) == 0;
        if (receive) return tcflush(m_fd, TCIFLUSH) == 0;
        if (transmit) return tcflush(m_fd, TCOFLUSH) == 0;
        return true;
    }

    // Never more than a bridge's transmit buffer ahead of the wire: a write that would get
    // further waits until the wire has room, up to the write time-out. A kernel serial
    // driver blocks the same way; a pseudo-terminal would take everything at once.
    bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override
    {
        written = 0;
        Clock& clock = CurrentClock();
        if (&clock != m_pacerClock) {
            // Times of another clock mean nothing on this one.
            m_pacerClock = &clock;
            m_pacer.Forget(clock.NowMicros());
        }
        const ClockMicros deadline = clock.NowMicros() + ClockMicros(m_writeMs) * 1000;
        bool timedOut = false;
        while (written < count) {
            ClockMicros now = clock.NowMicros();
            std::size_t room = m_pacer.Room(now);
            const std::size_t want = std::min(count - written, kPaceStep);
            if (room < want && !timedOut) {
                const ClockMicros at = m_pacer.RoomAt(want);
                if (at <= deadline) {
                    clock.SleepUntil(at);
                    continue;
                }
                // The rest will not fit in time: what fits at the time-out still goes.
                clock.SleepUntil(deadline);
                timedOut = true;
                now = clock.NowMicros();
                room = m_pacer.Room(now);
            }
            if (room == 0) break;
            const std::size_t chunk = std::min(count - written, room);
            const ssize_t n = ::write(m_fd, data + written, chunk);
            if (n > 0) {
                m_pacer.Sent(static_cast<std::size_t>(n), now);
                written += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            if (!WaitFor(POLLOUT, deadline)) break;
        }
        return true;
    }

    bool QueueStatus(std::size_t& waiting) override
    {
        int count = 0;
        if (ioctl(m_fd, FIONREAD, &count) != 0) {
            waiting = 0;
            return false;
        }
        waiting = count > 0 ? static_cast<std::size_t>(count) : 0;
        return true;
    }

    bool Read(std::uint8_t* data, std::size_t count, std::size_t& read) override
    {
        read = 0;
        Clock& clock = CurrentClock();
        const ClockMicros deadline = clock.NowMicros() + ClockMicros(m_readMs) * 1000;
        while (read < count) {
            const ssize_t n = ::read(m_fd, data + read, count - read);
            if (n > 0) {
                read += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            // A terminal that was hung up (its device unplugged) reads as empty for ever.
            if (HungUp()) return false;
            if (!WaitFor(POLLIN, deadline)) break;
        }
        return true;
    }

private:
    bool HungUp() const
    {
        pollfd p{m_fd, 0, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
    }

    // Waits until the descriptor is ready or the deadline passes; false at the deadline.
    // Under a virtual clock the wait is a sleep of that clock, a millisecond at a time.
    bool WaitFor(short events, ClockMicros deadline)
    {
        Clock& clock = CurrentClock();
        const ClockMicros left = deadline - clock.NowMicros();
        if (left <= 0) return false;
        pollfd p{m_fd, events, 0};
        if (clock.IsVirtual()) {
            if (::poll(&p, 1, 0) > 0) return true;
            clock.SleepMicros(left < 1000 ? left : 1000);
            return true;
        }
        const int ms = static_cast<int>((left + 999) / 1000);
        ::poll(&p, 1, ms);
        return true;
    }

    // Once the buffer is full, bytes are handed on when this many fit: fewer sleeps, and
    // still most of the buffer on its way meanwhile.
    static constexpr std::size_t kPaceStep = 64;

    int m_fd;
    std::string m_name;
    std::shared_ptr<DeviceLock> m_lock; // the board is ours while the link is open
    TransmitPacer m_pacer;
    Clock* m_pacerClock = nullptr;
    std::uint32_t m_readMs = 1000;
    std::uint32_t m_writeMs = 1000;
};

} // namespace

std::unique_ptr<LinkDevice> OpenSerialDevice(const std::string& path, DeviceLocks& locks)
{
    // The board is locked before its terminal is opened: another program's exchange is not
    // disturbed, not even by a purge.
    DeviceLockTaken taken = locks.Lock(TerminalLockNode(path));
    if (taken.busy) return nullptr;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // A terminal is what answers tcgetattr (isatty's own test, asked directly: a preloaded
    // device layer, such as the one the USB tests run under, may answer isatty apart).
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto device = std::make_unique<SerialDevice>(fd, path, std::move(taken.lock));
    if (!device->Configure(115200)) return nullptr;
    return device;
}
