/*
 * Checks the serial LinkDevice that OpenSerialDevice gives, using a pseudo-terminal. The fixture
 * opens a pair, opens the device on the pair's terminal path with 100 ms timeouts, and lets the
 * master end play the board. FarSends writes from that end and then waits until the terminal shows
 * the bytes pending. The tests cover raw bytes in both directions, a receive purge, a read that
 * gives up on the current clock's time, and refusing files that are not terminals.
 */
#include "platform/clock/VirtualClock.h"
#include "platform/link/SerialDevice.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The far end of a pseudo-terminal plays the device.
class SerialDeviceTest : public ::testing::Test
{
protected:
    DeviceLocks locks; // declared first: the device holds a lock of them
    void SetUp() override
    {
        char name[128];
        // openpty writes the terminal's path into name, and the device then opens its own
        // descriptor on that path.
        ASSERT_EQ(openpty(&far, &near, name, nullptr, nullptr), 0);
        path = name;
        device = OpenSerialDevice(path, locks);
        ASSERT_TRUE(device);
        // The first value is the read timeout in milliseconds; the 100 here is the 100'000 µs the
        // timeout test expects.
        device->SetTimeouts(100, 100);
    }
    void TearDown() override
    {
        // The device is closed before the pair it sits on.
        device.reset();
        close(near);
        close(far);
    }
    // The terminal hands bytes on from one end to the other in the background; a busy
    // machine can take a while, so wait until they are there (at most two seconds).
    void FarSends(const std::string& bytes)
    {
        int before = 0;
        // Bytes already pending are counted so the wait looks for these bytes on top of them.
        ioctl(near, FIONREAD, &before);
        ASSERT_EQ(write(far, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        for (int i = 0; i < 2000; ++i) {
            int waiting = 0;
            if (ioctl(near, FIONREAD, &waiting) == 0 &&
                waiting >= before + static_cast<int>(bytes.size()))
                return;
            usleep(1000);
        }
        FAIL() << "the bytes did not come through the terminal";
    }

    int far = -1, near = -1;
    std::string path;
    std::unique_ptr<LinkDevice> device;
};

} // namespace

TEST_F(SerialDeviceTest, RawBytesBothWays)
{
    // Among these bytes are carriage return, line feed and flow-control characters, which a
    // terminal left in its usual mode would translate or act on.
    const std::uint8_t packet[] = {0xF5, 0x04, 0x50, 0xF4, 0x0A, 0x0D, 0x03, 0x11};
    std::size_t written = 0;
    ASSERT_TRUE(device->Write(packet, sizeof packet, written));
    EXPECT_EQ(written, sizeof packet);
    std::uint8_t got[sizeof packet] = {};
    std::size_t have = 0;
    for (int i = 0; i < 2000 && have < sizeof got; ++i) {
        const ssize_t n = read(far, got + have, sizeof got - have);
        if (n > 0)
            have += static_cast<std::size_t>(n);
        else
            usleep(1000);
    }
    ASSERT_EQ(have, sizeof got);
    EXPECT_EQ(std::memcmp(got, packet, sizeof packet), 0); // no newline or flow-control mangling

    FarSends(std::string("\xF5\x09\x51\r\n\x13\x11\x00\xFF", 9));
    std::size_t waiting = 0;
    ASSERT_TRUE(device->QueueStatus(waiting));
    EXPECT_EQ(waiting, 9u);
    std::uint8_t reply[9];
    std::size_t read = 0;
    ASSERT_TRUE(device->Read(reply, 9, read));
    EXPECT_EQ(read, 9u);
    // A carriage return arriving unchanged and 0x13 still in the data show that input translation
    // and flow control are off.
    EXPECT_EQ(reply[3], '\r');
    EXPECT_EQ(reply[5], 0x13);
}

TEST_F(SerialDeviceTest, PurgeDropsWhatWaits)
{
    FarSends("leftover");
    ASSERT_TRUE(device->Purge(true, false));
    // Set to 99 so the check below proves QueueStatus wrote a zero and did not just leave the
    // value alone.
    std::size_t waiting = 99;
    device->QueueStatus(waiting);
    EXPECT_EQ(waiting, 0u);
}

TEST_F(SerialDeviceTest, ReadGivesUpAtTheTimeOutOfTheCurrentClock)
{
    FarSends("abc");
    // The scoped virtual clock starting at 0 is the one the device waits on, so its timeout
    // advances this clock instead of real time.
    VirtualClock clock(0);
    ScopedClock useClock(clock);
    std::uint8_t buffer[10];
    std::size_t read = 0;
    // A short read is still a success: 3 of 10 bytes arrive, and the read returns when the 100 ms
    // timeout passes, with 2 ms of slack for polling steps.
    ASSERT_TRUE(device->Read(buffer, sizeof buffer, read));
    EXPECT_EQ(read, 3u);
    EXPECT_GE(clock.NowMicros(), 100'000);
    EXPECT_LT(clock.NowMicros(), 102'000);
}

TEST(SerialDevice, OnlyTerminalsOpen)
{
    const std::string file =
        (std::filesystem::temp_directory_path() / "quillon-not-a-tty").string();
    std::ofstream(file) << "x";
    DeviceLocks locks;
    // A regular file and a missing path both give an empty pointer.
    EXPECT_FALSE(OpenSerialDevice(file, locks));
    EXPECT_FALSE(OpenSerialDevice("/nonexistent/ttyUSB0", locks));
    std::remove(file.c_str());
}
