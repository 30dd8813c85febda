/*
 * Checks the image path to and from the board: loading a 19200-byte wire image into board RAM,
 * reading it back, asking the board for its RAM CRC-8, and judging the read-back against the CRC
 * last sent and the board's own. A load first pings, then announces the image's CRC, streams the
 * image in pieces and waits for a completion byte. Each load failure stage has its own numbered
 * text. JudgeReadBack is pure: it takes the announced CRC, the image read and a RamCrcResult, and
 * shows nothing.
 */
#include "board/BoardExchanges.h"
#include "board/BoardLog.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"
#include "board/Crc8.h"
#include "board/ReadBackCheck.h"
#include "panel/PanelFormats.h"

#include <algorithm>
#include <cstring>

namespace {

WireImage Pattern()
{
    WireImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 0x55 : (i % 5 == 0 ? 0x96 : 0xAA));
    return image;
}

// The status text a successful load leaves.
const std::string kFourteenBlanks(14, ' ');

} // namespace

TEST_F(SimBoardTest, SendAllWhiteImage)
{
    WireImage white;
    white.fill(0xAA);
    const std::uint8_t crc = Crc8Of(white.data(), white.size());
    const ClockMicros start = clock.NowMicros();

    const RamLoadResult result = SendImageToBoard(white.data(), events);

    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.text, kFourteenBlanks);
    EXPECT_EQ(result.announcedCrc, crc);
    EXPECT_EQ(board.Memory().ram, white);
    // Only the ping and the CRC announcement are logged as requests, not the streamed image bytes.
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x04, 0x50}));
    EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x05, 0x52, crc}));
    EXPECT_EQ(events.Texts(BoardText::Status),
              (std::vector<std::string>{"start...", kFourteenBlanks}));
    // 19200 bytes in 96 pieces makes 200 bytes a piece, and each piece brings a progress and
    // repaint event, plus one more at the end.
    EXPECT_EQ(events.Count("progress"), 97); // 96 pieces, then the end
    EXPECT_EQ(events.Count("repaint"), 97);
    // Two 200 ms looks, 19200 bytes at 115200 baud, the board's check of the image.
    EXPECT_GT(MsSince(start), 2070);
    EXPECT_LT(MsSince(start), 2200);
}

struct LoadFaultCase
{
    std::uint8_t opcode;
    SimFault fault;
    const char* text;
    // Whether the CRC announcement went out; a failed ping ends the load before it.
    bool announced;
};

// Test names show the opcode and the fault.
void PrintTo(const LoadFaultCase& c, std::ostream* out)
{
    *out << BoardOpcodeName(c.opcode) << " " << SimFaultName(c.fault);
}

class LoadFaults : public SimBoardTest, public ::testing::WithParamInterface<LoadFaultCase>
{
};

TEST_P(LoadFaults, EachFailureHasItsText)
{
    board.SetFault(GetParam().opcode, GetParam().fault);
    const WireImage image = Pattern();
    const RamLoadResult result = SendImageToBoard(image.data(), events);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.text, GetParam().text);
    EXPECT_EQ(events.Shown(BoardText::Status), GetParam().text);
    // The ping faults fail before the announcement; every RAM-load fault comes after it.
    EXPECT_EQ(result.announcedCrc.has_value(), GetParam().announced);
    // Announced, it is the CRC of the image given, whatever happened after.
    if (result.announcedCrc) {
        // The announced CRC is worked out from the given image, so damage on the wire cannot
        // change it.
        EXPECT_EQ(*result.announcedCrc, Crc8Of(image));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board, LoadFaults,
    ::testing::Values(
        LoadFaultCase{CMD_PING, SimFault::NoReply, "RAM Load Failed Ping", false},
        LoadFaultCase{CMD_PING, SimFault::WrongEcho, "RAM Load Failed Ping", false},
        LoadFaultCase{CMD_RAM_LOAD, SimFault::NoReply, "RAM load Failed (2)", true},
        LoadFaultCase{CMD_RAM_LOAD, SimFault::LinkGone, "RAM load Failed (3)", true},
        LoadFaultCase{CMD_RAM_LOAD, SimFault::StreamStops, "RAM load Failed (4)", true},
        LoadFaultCase{CMD_RAM_LOAD, SimFault::NoCompletion, "RAM load Failed (4)", true},
        LoadFaultCase{CMD_RAM_LOAD, SimFault::CompletionFail, "RAM load Failed (5)", true},
        // Bytes damaged on the way: the board's CRC differs from the announced one.
        LoadFaultCase{CMD_RAM_LOAD, SimFault::GarbledReply, "RAM load Failed (5)", true}));

TEST_F(SimBoardTest, UnansweredAnnouncementSendsNoImageBytes)
{
    board.SetFault(CMD_RAM_LOAD, SimFault::NoReply);
    const WireImage image = Pattern();
    SendImageToBoard(image.data(), events);
    // With no answer to the announcement, no image byte is streamed and no progress is reported.
    EXPECT_EQ(board.LoadedBytes(), 0);
    EXPECT_EQ(events.Count("progress"), 0);
}

TEST_F(SimBoardTest, AnyCompletionByteButTheFailureByteIsSuccess)
{
    const WireImage image = Pattern();
    // The board answers with each of these values in turn, and every one counts as success.
    for (std::uint8_t value : {0x98, 0x00, 0xFF}) {
        board.SetSuccessCompletion(value);
        EXPECT_TRUE(SendImageToBoard(image.data(), events).passed) << int(value);
    }
}

TEST_F(SimBoardTest, ReadBackGivesTheBoardsImage)
{
    board.Memory().ram = Pattern();
    const RamReadResult result = ReadImageFromBoard(events);
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.image, board.Memory().ram);
    EXPECT_EQ(events.Texts(BoardText::Status), (std::vector<std::string>{"Retrieving...", ""}));
    // A read-back sends its request with opcode 0x30 and blanks the status box when done.
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x04, 0x30}));
}

TEST_F(SimBoardTest, ReadBackOfBlackRamConvertsToABlackFrame)
{
    board.Memory().ram.fill(0x55);
    const RamReadResult read = ReadImageFromBoard(events);
    ASSERT_TRUE(read.passed);
    PanelFrame frame;
    // RAM filled with 0x55 converts to an all-zero frame, which is black.
    ConvertWireToFrame(read.image.data(), frame.data(), frame.size());
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(SimBoardTest, ReadBackFailures)
{
    for (SimFault fault : {SimFault::NoReply, SimFault::WrongEcho, SimFault::ShortReply,
                           SimFault::StreamStops, SimFault::LinkGone}) {
        board.Reconnect();
        board.SetFault(CMD_REQUEST_RAM, fault);
        events.Clear();
        const ClockMicros start = clock.NowMicros();
        const RamReadResult result = ReadImageFromBoard(events);
        EXPECT_FALSE(result.passed) << SimFaultName(fault);
        EXPECT_EQ(events.Shown(BoardText::Status), "Request RAM failed") << SimFaultName(fault);
        // On every failure the image comes back all zeros.
        EXPECT_EQ(result.image, WireImage{}) << SimFaultName(fault);
        // A missing piece or header is given about a second (1000 polls, 1 ms apart).
        EXPECT_LT(MsSince(start), 2900) << SimFaultName(fault);
        clock.SleepMs(1500);
    }
}

TEST_F(SimBoardTest, ReadBackThatStopsHalfWayGivesNoneOfWhatArrived)
{
    board.Memory().ram = Pattern();
    board.SetFault(CMD_REQUEST_RAM, SimFault::StreamStops);
    const RamReadResult result = ReadImageFromBoard(events);
    EXPECT_FALSE(result.passed);
    // The bytes that did arrive before the stream stopped are dropped along with the rest.
    EXPECT_TRUE(std::all_of(result.image.begin(), result.image.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST_F(SimBoardTest, RamCrcIsShownInHexadecimalWithoutLeadingZeros)
{
    // Choose the last RAM byte so that the board's CRC is 0x0F.
    WireImage ram;
    ram.fill(0xAA);
    for (int b = 0; b < 256; ++b) {
        ram.back() = static_cast<std::uint8_t>(b);
        if (Crc8Of(ram.data(), ram.size()) == 0x0F) break;
    }
    board.Memory().ram = ram;
    const RamCrcResult result = RequestRamCrc(events);
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.crc, 0x0F);
    // RamCrcText writes 0x0F without its leading zero.
    EXPECT_EQ(result.text, "0xF");
    EXPECT_EQ(events.Texts(BoardText::RamCrc), (std::vector<std::string>{" ", "0xF"}));
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x04, 0x55}));

    board.SetFault(CMD_RAM_CRC, SimFault::NoReply);
    const RamCrcResult failed = RequestRamCrc(events);
    EXPECT_EQ(failed.text, "RAM CRC request failed");
    EXPECT_FALSE(failed.crc.has_value());
}

TEST_F(SimBoardTest, SendThenShowTargetImageRoundTrip)
{
    const WireImage image = Pattern();
    const RamLoadResult sent = SendImageToBoard(image.data(), events);
    ASSERT_TRUE(sent.passed);

    const RamReadResult read = ReadImageFromBoard(events);
    ASSERT_TRUE(read.passed);
    const RamCrcResult crc = RequestRamCrc(events);
    // 0xF9 is the CRC-8 of Pattern, which the board reports after the round trip.
    EXPECT_EQ(crc.text, "0xF9");
    EXPECT_EQ(crc.crc, 0xF9);
    events.Clear();
    const ReadBackVerdict verdict = JudgeReadBack(sent.announcedCrc, read.image, crc);
    EXPECT_EQ(verdict.sent, ReadBackVerdict::Against::Same);
    EXPECT_EQ(verdict.ram, ReadBackVerdict::Against::Same);
    // JudgeReadBack only compares and adds no message.
    EXPECT_TRUE(events.Messages().empty()) << "judging shows nothing";
    EXPECT_EQ(read.image, image);
}

TEST(ReadBackCrc, TheVerdictComparesTheImageReadWithTheImageSentAndTheBoardsCrc)
{
    // CRC-8 of 19200 bytes of 0x0D is 0x06: a value that needs its leading zero.
    WireImage image;
    image.fill(0x0D);
    ASSERT_EQ(Crc8Of(image), 0x06);
    // Builds a passed result holding the given CRC and its text, as a board answer would.
    const auto answer = [](std::uint8_t crc) {
        RamCrcResult r;
        r.opened = r.passed = true;
        r.crc = crc;
        r.text = RamCrcText(crc);
        return r;
    };
    RamCrcResult unanswered;
    unanswered.opened = true;
    unanswered.text = "RAM CRC request failed";
    // A failed request whose result still holds a number: the number is not the board's.
    RamCrcResult failedWithNumber = unanswered;
    failedWithNumber.crc = 0x06;
    RamCrcResult notOpened;
    using A = ReadBackVerdict::Against;
    struct Case
    {
        std::optional<std::uint8_t> lastSent;
        RamCrcResult ramCrc;
        A sent;
        A ram;
    };
    // sent compares the CRC last announced with the CRC of the image read (0x06), and is Nothing
    // when none was announced. ram compares the board's CRC only when its request passed.
    const Case cases[] = {
        {std::nullopt, answer(0x06), A::Nothing, A::Same}, // nothing sent since start
        {0x06, answer(0x06), A::Same, A::Same},
        {0x07, answer(0x06), A::Differs, A::Same},
        {0x06, answer(0x07), A::Same, A::Differs},
        {0x07, unanswered, A::Differs, A::Nothing},
        {std::nullopt, unanswered, A::Nothing, A::Nothing},
        {0x06, failedWithNumber, A::Same, A::Nothing},
        {0x06, notOpened, A::Same, A::Nothing},
    };
    for (const Case& c : cases) {
        const ReadBackVerdict v = JudgeReadBack(c.lastSent, image, c.ramCrc);
        const std::string label = c.ramCrc.text + " sent " + std::to_string(c.lastSent.value_or(0));
        EXPECT_EQ(v.readCrc, 0x06) << label;
        EXPECT_EQ(v.lastSentCrc, c.lastSent) << label;
        EXPECT_EQ(v.sent, c.sent) << label;
        EXPECT_EQ(v.ram, c.ram) << label;
        // The verdict carries the board's CRC just when it was used for the comparison.
        EXPECT_EQ(v.ramCrc.has_value(), c.ram != A::Nothing) << label;
    }
}

TEST(ReadBackCrc, MismatchTextKeepsLeadingZeros)
{
    // Mismatch texts always show two uppercase hex digits, so 0x06 is written 06.
    EXPECT_EQ(CrcMismatchText(0x07, 0x06), "GUI = 07, Target = 06");
    EXPECT_EQ(CrcMismatchText(0xF9, 0x0A), "GUI = F9, Target = 0A");
}
