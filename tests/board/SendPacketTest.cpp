#include "board/BoardLink.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"

#include <cstring>

namespace {

int Exchange(std::uint8_t opcode)
{
    CommandBuffer[0] = PACKET_START;
    CommandBuffer[1] = 0x04;
    CommandBuffer[2] = opcode;
    return SendPacket(BuildPacket(3));
}

class SendPacketTest : public SimBoardTest
{
protected:
    void SetUp() override { ASSERT_EQ(OpenPort(), 0); }
    void TearDown() override
    {
        FT_Close(BoardHandle);
        SimBoardTest::TearDown();
    }
};

struct FaultCase
{
    SimFault fault;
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
    EXPECT_EQ(Exchange(CMD_CLEAR), kReplyGood);
    // 4 bytes on the wire, then exactly the 200 ms look.
    EXPECT_NEAR(MsSince(start), 200.35, 0.05);
    EXPECT_EQ(RxBuffer[2], 0x41);
    // The rest of the buffer is the fill, not an older reply.
    EXPECT_EQ(RxBuffer[4], 0xCC);
    EXPECT_EQ(RxBuffer[1999], 0xCC);
}

TEST_P(SendPacketFaults, ResultFollowsWhatArrivedWithin200ms)
{
    board.SetFault(CMD_CLEAR, GetParam().fault);
    EXPECT_EQ(Exchange(CMD_CLEAR), GetParam().result);
}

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
    board.SetFault(CMD_CLEAR, SimFault::SplitReply);
    ASSERT_EQ(OpenPort(), 0);
    EXPECT_EQ(Exchange(CMD_CLEAR), kReplyMissing);
    FT_Close(BoardHandle);
    board.ClearFaults();
    clock.SleepMs(500); // the rest of the split reply arrives meanwhile
    ASSERT_GT(board.Outbox().Arrived(clock.NowMicros()), 0u);

    ASSERT_EQ(OpenPort(), 0);
    DWORD waiting = 99;
    FT_GetQueueStatus(BoardHandle, &waiting);
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(Exchange(CMD_GLOBAL_UPDATE), kReplyGood);
    FT_Close(BoardHandle);
}

TEST_F(SimBoardTest, OpenPortFailsWhenTheBoardIsGone)
{
    std::vector<std::string> shown;
    SetBoardMessageHook([&](const std::string& text) { shown.push_back(text); });
    board.Disconnect();
    EXPECT_EQ(OpenPort(), 1);
    SetBoardMessageHook(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"Error: Could not open port."});
    EXPECT_EQ(BoardHandle, nullptr);
}

TEST_F(SimBoardTest, OpenPortSetsTheBoardsBaudRate)
{
    // The board only understands 115200 baud; a clear that gets its echo proves the rate.
    ASSERT_EQ(OpenPort(), 0);
    EXPECT_EQ(Exchange(CMD_CLEAR), kReplyGood);
    FT_SetBaudRate(BoardHandle, 9600);
    EXPECT_EQ(Exchange(CMD_CLEAR), kReplyMissing);
    FT_Close(BoardHandle);
}
