// The serial driver keeps to a bridge's transmit buffer: on a pseudo-terminal, which takes
// any amount at once, writes still leave at wire speed.
#include "platform/clock/VirtualClock.h"
#include "platform/link/SerialDevice.h"
#include "platform/link/TransmitPacer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>
#include <vector>

namespace {

// Wire time of n bytes at 115200 baud, ten bits a byte, in microseconds.
double WireMicros(double bytes)
{
    return bytes * 10 * 1e6 / 115200;
}

class SerialPacingTest : public ::testing::Test
{
protected:
    DeviceLocks locks; // declared first: the device holds a lock of them
    void SetUp() override
    {
        char name[128];
        ASSERT_EQ(openpty(&far, &near, name, nullptr, nullptr), 0);
        fcntl(far, F_SETFL, fcntl(far, F_GETFL) | O_NONBLOCK);
        device = OpenSerialDevice(name, locks);
        ASSERT_TRUE(device);
        ASSERT_TRUE(device->SetBaudRate(115200));
        device->SetTimeouts(100, 100);
    }
    void TearDown() override
    {
        device.reset();
        close(near);
        close(far);
    }
    // Takes what reached the far end; the terminal's own buffer must never be what limits.
    std::size_t Drain()
    {
        std::uint8_t buffer[4096];
        std::size_t total = 0;
        ssize_t n;
        while ((n = read(far, buffer, sizeof buffer)) > 0) total += static_cast<std::size_t>(n);
        return total;
    }
    std::size_t Write(std::size_t count)
    {
        const std::vector<std::uint8_t> bytes(count, 0xAA);
        std::size_t written = 0;
        EXPECT_TRUE(device->Write(bytes.data(), count, written));
        received += Drain();
        return written;
    }

    int far = -1, near = -1;
    std::unique_ptr<LinkDevice> device;
    std::size_t received = 0;
    VirtualClock clock{5'000'000};
};

} // namespace

TEST_F(SerialPacingTest, AnImageInPiecesLeavesAtWireSpeedLessTheBuffer)
{
    ScopedClock useClock(clock);
    const ClockMicros start = clock.NowMicros();
    for (int piece = 0; piece < 96; ++piece) ASSERT_EQ(Write(200), 200u) << piece;
    const double elapsed = static_cast<double>(clock.NowMicros() - start);
    // The last write returns as its last byte enters the full buffer.
    EXPECT_NEAR(elapsed, WireMicros(19200 - kBridgeTransmitBytes), 20.0);
    EXPECT_EQ(received, 19200u);
}

TEST_F(SerialPacingTest, SmallPacketsGoAtOnceAndPurgeForgetsTheQueue)
{
    ScopedClock useClock(clock);
    const ClockMicros start = clock.NowMicros();
    EXPECT_EQ(Write(4), 4u);
    EXPECT_EQ(Write(5), 5u);
    EXPECT_EQ(Write(kBridgeTransmitBytes - 9), kBridgeTransmitBytes - 9);
    EXPECT_EQ(clock.NowMicros(), start);

    // Full: the next byte waits for one to leave the wire.
    EXPECT_EQ(Write(1), 1u);
    EXPECT_NEAR(static_cast<double>(clock.NowMicros() - start), WireMicros(1), 1.0);

    // After a purge of the transmit side nothing is queued any more.
    ASSERT_TRUE(device->Purge(false, true));
    const ClockMicros afterPurge = clock.NowMicros();
    EXPECT_EQ(Write(200), 200u);
    EXPECT_EQ(clock.NowMicros(), afterPurge);

    // Once the wire has emptied, a whole buffer goes at once again.
    clock.SleepMs(30);
    const ClockMicros idle = clock.NowMicros();
    EXPECT_EQ(Write(kBridgeTransmitBytes), kBridgeTransmitBytes);
    EXPECT_EQ(clock.NowMicros(), idle);
}

TEST_F(SerialPacingTest, AWriteTooLongForTheTimeOutStopsThere)
{
    ScopedClock useClock(clock);
    device->SetTimeouts(100, 10);
    const ClockMicros start = clock.NowMicros();
    const std::size_t written = Write(1000);
    EXPECT_EQ(clock.NowMicros() - start, 10'000);
    // The buffer, and what the wire took in the 10 ms.
    const double expected = kBridgeTransmitBytes + 10'000 / WireMicros(1);
    EXPECT_NEAR(static_cast<double>(written), expected, 1.0);
    EXPECT_EQ(received, written);
}

TEST_F(SerialPacingTest, TheRateFollowsTheBaudRate)
{
    ScopedClock useClock(clock);
    ASSERT_TRUE(device->SetBaudRate(9600));
    device->SetTimeouts(100, 1000);
    const ClockMicros start = clock.NowMicros();
    for (int piece = 0; piece < 3; ++piece) ASSERT_EQ(Write(200), 200u);
    // 600 bytes, 256 of them still in the buffer, at 1.04 ms a byte.
    EXPECT_NEAR(static_cast<double>(clock.NowMicros() - start), (600 - 256) * 1e7 / 9600, 20.0);
}
