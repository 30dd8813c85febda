/*
 * Exercises BoardLink::SendPacket against a simulated board. The tests cover the fixed 200 ms wait
 * for a reply and the result code for each kind of faulty reply. They also cover OpenPort's purge
 * of bytes left by an earlier command, its failure when the board is gone and the baud rate it
 * sets. SendPacketTest opens the port before each test and closes it before the base fixture tears
 * down.
 */
#include "board/BoardLink.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"

#include <cstring>

namespace {

// Frames a bare command, then sends it. The length byte 0x04 counts the start, length, opcode and
// checksum bytes. SendPacket returns one of the kReply codes.
int Exchange(BoardLink& link, std::uint8_t opcode)
{
    return link.SendPacket(link.FramePacket({PACKET_START, 0x04, opcode}));
}

class SendPacketTest : public SimBoardTest
{
protected:
    // The ASSERT stops a test whose port did not open before any exchange runs.
    void SetUp() override { ASSERT_EQ(link.OpenPort(), 0); }
    void TearDown() override
    {
        // The link is closed before SimBoardTest::TearDown runs.
        link.Close();
        SimBoardTest::TearDown();
    }
    // This member is built after the base fixture, so boardLink already exists.
    BoardLink link{boardLink};
};

struct FaultCase
{
    SimFault fault;
    // The kReply code expected from SendPacket for this fault.
    int result;
};

// Test names show the fault.
void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << SimFaultName(c.fault);
}

class SendPacketFaults : public SendPacketTest, public ::testing::WithParamInterface<FaultCase>
{
};

} // namespace

TEST_F(SendPacketTest, GoodReplyAfterTheFixedLook)
{
    const ClockMicros start = clock.NowMicros();
    EXPECT_EQ(Exchange(link, CMD_CLEAR), kReplyGood);
    // 4 bytes on the wire, then exactly the 200 ms look.
    EXPECT_NEAR(MsSince(start), 200.35, 0.05);
    // Reply byte 2 holds the echo 0x41.
    EXPECT_EQ(link.Reply()[2], 0x41);
    // The rest of the reply is the fill, not an older reply.
    EXPECT_EQ(link.Reply()[4], 0xCC);
    EXPECT_EQ(link.Reply()[1999], 0xCC);
}

TEST_P(SendPacketFaults, ResultFollowsWhatArrivedWithin200ms)
{
    board.SetFault(CMD_CLEAR, GetParam().fault);
    EXPECT_EQ(Exchange(link, CMD_CLEAR), GetParam().result);
}

// Missing, short, split and late replies all give kReplyMissing, and only a wrong echo gives
// kReplyWrongEcho. A garbled reply is still reported as good.
INSTANTIATE_TEST_SUITE_P(Replies, SendPacketFaults,
                         ::testing::Values(FaultCase{SimFault::NoReply, kReplyMissing},
                                           FaultCase{SimFault::ShortReply, kReplyMissing},
                                           FaultCase{SimFault::SplitReply,
                                                     kReplyMissing}, // 3 bytes, the rest later
                                           FaultCase{SimFault::LateReply, kReplyMissing},
                                           FaultCase{SimFault::WrongEcho, kReplyWrongEcho},
                                           FaultCase{SimFault::GarbledReply, kReplyGood}));

TEST_F(SimBoardTest, OpenPortPurgesWhatAnEarlierCommandLeft)
{
    // Only three bytes of the split reply arrive within the wait, so the rest is still to come
    // when the link closes.
    board.SetFault(CMD_CLEAR, SimFault::SplitReply);
    BoardLink link(boardLink);
    ASSERT_EQ(link.OpenPort(), 0);
    EXPECT_EQ(Exchange(link, CMD_CLEAR), kReplyMissing);
    link.Close();
    board.ClearFaults();
    clock.SleepMs(500); // the rest of the split reply arrives meanwhile
    // The rest of the reply has reached the board's outbox before the next link opens.
    ASSERT_GT(board.Outbox().Arrived(clock.NowMicros()), 0u);

    BoardLink next(boardLink);
    ASSERT_EQ(next.OpenPort(), 0);
    // 99 is a sentinel, so a reported 0 must come from the queue status query.
    DWORD waiting = 99;
    FT_GetQueueStatus(boardLink, next.Handle(), &waiting);
    // OpenPort emptied the receive queue, and the next exchange reads only its own reply.
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(Exchange(next, CMD_GLOBAL_UPDATE), kReplyGood);
    next.Close();
}

TEST_F(SimBoardTest, OpenPortFailsWhenTheBoardIsGone)
{
    std::vector<std::string> shown;
    // The second constructor argument receives the texts the link would show.
    BoardLink link(boardLink, [&](const std::string& text) { shown.push_back(text); });
    board.Disconnect();
    EXPECT_EQ(link.OpenPort(), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"Error: Could not open port."});
    EXPECT_EQ(link.Handle(), nullptr);
    EXPECT_FALSE(link.IsOpen());
}

TEST_F(SimBoardTest, OpenPortSetsTheBoardsBaudRate)
{
    // The board only understands 115200 baud; a clear that gets its echo proves the rate.
    BoardLink link(boardLink);
    ASSERT_EQ(link.OpenPort(), 0);
    EXPECT_EQ(Exchange(link, CMD_CLEAR), kReplyGood);
    // Changing the rate on the open handle to 9600 makes the next clear go unanswered.
    FT_SetBaudRate(boardLink, link.Handle(), 9600);
    EXPECT_EQ(Exchange(link, CMD_CLEAR), kReplyMissing);
    link.Close();
}
