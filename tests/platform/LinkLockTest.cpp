// One program at a board: the lock every driver takes on the file that stands for the board,
// held as long as the link is open or a scope keeps it, waited for as a scope allows. The
// "other program" is a lock taken on a descriptor of the test's own, which conflicts with the
// program's lock exactly as another process's would (a flock belongs to the open file).
#include "platform/clock/Clock.h"
#include "platform/link/DeviceLock.h"
#include "platform/link/Ftd2xx.h"
#include "platform/link/LinkContext.h"
#include "platform/link/LinkSelect.h"
#include "platform/link/SerialPortFinder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pty.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Another program's hold on a file.
class OtherHolder
{
public:
    explicit OtherHolder(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC))
    {
    }
    ~OtherHolder() { ::close(m_fd); }
    bool Take() { return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }
    void Release() { ::flock(m_fd, LOCK_UN); }

private:
    int m_fd;
};

// Sleeps advance it at once; every sleep may run a step of the "other program".
class SteppingClock : public Clock
{
public:
    ClockMicros NowMicros() override { return m_now; }
    void SleepMicros(ClockMicros micros) override
    {
        if (micros > 0) m_now += micros;
        if (onSleep) onSleep(m_now);
    }
    void ChargePoll() override { m_now += kPollCostMicros; }
    bool IsVirtual() const override { return true; }

    std::function<void(ClockMicros)> onSleep;

private:
    ClockMicros m_now = 0;
};

// A pseudo-terminal standing in for a board's serial device.
class Terminal
{
public:
    Terminal()
    {
        char name[64] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) m_path = name;
    }
    ~Terminal()
    {
        ::close(m_slave);
        ::close(m_master);
    }
    const std::string& Path() const { return m_path; }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
};

class LinkLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        node = m_dir.filePath("board").toStdString();
        std::ofstream(node) << "";
    }
    std::string node;
    DeviceLocks locks; // a link object's locks

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(LinkLockTest, ABoardAnotherProgramHoldsIsBusyUntilItLetsGo)
{
    OtherHolder other(node);
    ASSERT_TRUE(other.Take());
    DeviceLockTaken taken = locks.Lock(node);
    EXPECT_TRUE(taken.busy);
    EXPECT_FALSE(taken.lock);
    EXPECT_TRUE(locks.Busy());
    EXPECT_EQ(locks.BusyNode(), node);

    other.Release();
    taken = locks.Lock(node);
    EXPECT_FALSE(taken.busy);
    ASSERT_TRUE(taken.lock);
    // Now the other program finds it held, until the last holder here lets it go.
    EXPECT_FALSE(other.Take());
    DeviceLockTaken again = locks.Lock(node);
    EXPECT_EQ(again.lock, taken.lock);
    taken.lock.reset();
    EXPECT_FALSE(other.Take());
    again.lock.reset();
    EXPECT_TRUE(other.Take());
}

TEST_F(LinkLockTest, AScopeKeepsTheBoardBetweenOpensAndASymbolicLinkIsTheSameBoard)
{
    OtherHolder other(node);
    const std::string link = node + "-link";
    fs::create_symlink(node, link);
    {
        DeviceLockScope command(locks);
        const DeviceLock* first = nullptr;
        for (int glyph = 0; glyph < 3; ++glyph) {
            // A link opened and closed again, as a font download does for every glyph.
            const DeviceLockTaken taken = locks.Lock(glyph % 2 ? link : node);
            ASSERT_TRUE(taken.lock);
            if (!first) first = taken.lock.get();
            EXPECT_EQ(taken.lock.get(), first) << "one board, one lock";
        }
        EXPECT_FALSE(other.Take()) << "let go between two opens of one command";
        EXPECT_EQ(command.Nodes().size(), 1u);
    }
    EXPECT_TRUE(other.Take());
}

TEST_F(LinkLockTest, ABusyBoardIsWaitedForAsLongAsTheScopeSays)
{
    SteppingClock clock;
    ScopedClock useClock(clock);
    OtherHolder other(node);
    ASSERT_TRUE(other.Take());
    {
        // Let go after 300 ms; a wait of one second gets it.
        clock.onSleep = [&](ClockMicros now) {
            if (now >= 300'000) other.Release();
        };
        DeviceLockScope command(locks, 1000);
        const DeviceLockTaken taken = locks.Lock(node);
        EXPECT_FALSE(taken.busy);
        EXPECT_TRUE(taken.lock);
        EXPECT_GE(clock.NowMicros(), 300'000);
        EXPECT_LT(clock.NowMicros(), 400'000);
    }
    ASSERT_TRUE(other.Take());
    clock.onSleep = nullptr;
    const ClockMicros start = clock.NowMicros();
    {
        DeviceLockScope command(locks, 500);
        EXPECT_TRUE(locks.Lock(node).busy);
        EXPECT_GE(clock.NowMicros() - start, 500'000);
    }
    {
        // A signal ends the wait at once.
        bool stop = false;
        clock.onSleep = [&](ClockMicros) { stop = true; };
        DeviceLockScope command(locks, 60'000, [&] { return stop; });
        const ClockMicros before = clock.NowMicros();
        EXPECT_TRUE(locks.Lock(node).busy);
        EXPECT_LT(clock.NowMicros() - before, 100'000);
    }
}

TEST_F(LinkLockTest, ATerminalIsLockedBeforeItIsOpenedAndTheOpenTellsBusy)
{
    Terminal terminal;
    ASSERT_FALSE(terminal.Path().empty());
    LinkContext link;
    link.SetChoice("tty:" + terminal.Path());
    OtherHolder other(terminal.Path());
    ASSERT_TRUE(other.Take());

    FT_HANDLE handle = nullptr;
    EXPECT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_DEVICE_NOT_OPENED);
    EXPECT_EQ(handle, nullptr);

    other.Release();
    ASSERT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_OK);
    EXPECT_FALSE(other.Take()) << "the open link holds the board";
    FT_Close(link, handle);
    EXPECT_TRUE(other.Take()) << "closed, the board is free again";
    other.Release();

    // No such terminal: not found, not busy.
    link.SetChoice("tty:/dev/no-such-terminal");
    EXPECT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_DEVICE_NOT_FOUND);
}

TEST_F(LinkLockTest, TwoLinkObjectsAtOneBoardTakeTurnsAsTwoProgramsDo)
{
    // Boards served on threads of their own share no lock: a second link object of the same
    // program at the same board finds it busy instead of writing between the first one's
    // packets.
    Terminal terminal;
    ASSERT_FALSE(terminal.Path().empty());
    LinkContext first, second;
    first.SetChoice("tty:" + terminal.Path());
    second.SetChoice("tty:" + terminal.Path());
    FT_HANDLE a = nullptr, b = nullptr;
    ASSERT_EQ(FT_OpenEx(first, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &a), FT_OK);
    EXPECT_EQ(FT_OpenEx(second, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &b), FT_DEVICE_NOT_OPENED);
    EXPECT_TRUE(second.Locks().Busy());
    EXPECT_FALSE(first.Locks().Busy());
    FT_Close(first, a);
    ASSERT_EQ(FT_OpenEx(second, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &b), FT_OK);
    FT_Close(second, b);
}

TEST(TerminalLockNode, AttySerialDeviceLocksItsUsbDeviceAndOtherTerminalsThemselves)
{
    const fs::path root = fs::temp_directory_path() / "quillon-lock-sysfs-test";
    fs::remove_all(root);
    const fs::path usb = root / "devices/usb3/3-2";
    const fs::path port = usb / "3-2:1.0/ttyUSB1";
    fs::create_directories(port);
    std::ofstream(usb / "product") << "VOLKRIN\n";
    std::ofstream(usb / "busnum") << "3\n";
    std::ofstream(usb / "devnum") << "14\n";
    fs::create_directories(root / "class/tty/ttyUSB1");
    fs::create_directory_symlink(port, root / "class/tty/ttyUSB1/device");
    const std::string classRoot = (root / "class/tty").string();

    // The node libftdi opens for the same bridge.
    EXPECT_EQ(TerminalLockNode("/dev/ttyUSB1", classRoot, "/dev/bus/usb"), "/dev/bus/usb/003/014");
    // Not a USB serial device: the terminal itself, by its real path.
    Terminal terminal;
    const fs::path link = root / "board";
    fs::create_symlink(terminal.Path(), link);
    EXPECT_EQ(TerminalLockNode(link.string(), classRoot), terminal.Path());
    // A udev link to a ttyUSB device leads to its USB device node too.
    const fs::path udevLink = root / "quillon-board";
    fs::create_symlink("/dev/ttyUSB1", udevLink);
    EXPECT_EQ(TerminalLockNode(udevLink.string(), classRoot, "/dev/bus/usb"),
              "/dev/bus/usb/003/014");
    EXPECT_EQ(TerminalLockNode("/dev/ttyUSB7", classRoot), "/dev/ttyUSB7");
    fs::remove_all(root);
}
