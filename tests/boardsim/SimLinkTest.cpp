/*
 * Tests the LinkDevice that OpenSimLink returns over a SimBoard, with time taken from a virtual
 * clock. Writes advance the clock by their wire time and stop at the write time-out. Reads block
 * until the asked-for bytes arrive or the read time-out passes. A wrong baud rate garbles
 * requests. Only one link may be open at a time, and after the board goes away a new link opens
 * only once it reconnects.
 */
#include "boardsim/SimLink.h"
#include "boardsim/SimTiming.h"
#include "platform/clock/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

class SimLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A null result means the link could not be opened.
        device = OpenSimLink(board);
        ASSERT_TRUE(device);
        device->SetBaudRate(115200);
        // Both time-outs are set to 100 ms.
        device->SetTimeouts(100, 100);
    }

    std::size_t Write(std::vector<std::uint8_t> bytes)
    {
        std::uint8_t sum = 0x55;
        for (std::uint8_t b : bytes) sum ^= b;
        bytes.push_back(sum);
        std::size_t written = 0;
        device->Write(bytes.data(), bytes.size(), written);
        return written;
    }

    // The clock starts at 5 s. ScopedClock installs it for the fixture's lifetime, and it is
    // declared before the board.
    VirtualClock clock{5'000'000};
    ScopedClock useClock{clock};
    SimBoard board;
    std::unique_ptr<LinkDevice> device;
};

} // namespace

TEST_F(SimLinkTest, WritesTakeTheirWireTime)
{
    const ClockMicros start = clock.NowMicros();
    EXPECT_EQ(Write({0xF5, 0x04, 0x50}), 4u);
    EXPECT_EQ(clock.NowMicros() - start, 4 * kSimByteMicros);

    // A write longer than the write time-out goes out only in part.
    std::vector<std::uint8_t> many(2000, 0x00);
    std::size_t written = 0;
    EXPECT_TRUE(device->Write(many.data(), many.size(), written));
    // Only 100 ms worth of bytes goes out, rounded down, and the write still reports success.
    EXPECT_EQ(written, std::size_t(100'000 / kSimByteMicros));
}

TEST_F(SimLinkTest, ReadWaitsForBytesUpToTheTimeOut)
{
    Write({0xF5, 0x04, 0x50});
    std::size_t waiting = 99;
    device->QueueStatus(waiting);
    // Right after the write nothing is queued yet, because the reply delay has not passed.
    EXPECT_EQ(waiting, 0u);

    std::uint8_t reply[20];
    std::size_t read = 0;
    const ClockMicros start = clock.NowMicros();
    // The read blocks until all 9 reply bytes have come.
    device->Read(reply, 9, read);
    EXPECT_EQ(read, 9u);
    EXPECT_EQ(clock.NowMicros() - start, kSimReplyDelay + 9 * kSimByteMicros);

    // Nothing more is coming, so the read takes the full 100 ms read time-out and returns nothing.
    device->Read(reply, 1, read);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(clock.NowMicros() - start, kSimReplyDelay + 9 * kSimByteMicros + 100'000);
}

TEST_F(SimLinkTest, WrongBaudRateReachesTheBoardAsNoise)
{
    device->SetBaudRate(9600);
    // At 9600 baud the bytes reach the board as noise, so no request is recorded.
    Write({0xF5, 0x04, 0x50});
    EXPECT_TRUE(board.Requests().empty());
    device->SetBaudRate(115200);
    Write({0xF5, 0x04, 0x50});
    EXPECT_EQ(board.Requests().size(), 1u);
}

TEST_F(SimLinkTest, OneOpenAtATimeAndGoneLinksFail)
{
    // A second open is refused while the fixture's device is open.
    EXPECT_FALSE(OpenSimLink(board));
    // The LinkGone fault on opcode 0x40 takes effect with this write, after which queue status
    // fails.
    board.SetFault(0x40, SimFault::LinkGone);
    Write({0xF5, 0x04, 0x40});
    std::size_t waiting = 0;
    EXPECT_FALSE(device->QueueStatus(waiting));
    device.reset();
    // Releasing the device is not enough, and opening succeeds only after Reconnect.
    EXPECT_FALSE(OpenSimLink(board));
    board.Reconnect();
    EXPECT_TRUE(OpenSimLink(board));
}
