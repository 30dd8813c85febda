// The board log as the link sees a command: writes and reads grouped into the board's steps,
// each named, with its bytes, its time on the link clock and the status text the command
// showed; bounded to the newest steps.
#include "board/BoardLog.h"
#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"

#include <regex>

namespace {

// Status texts go to the log as the window's events send them.
class LoggedEvents : public RecordingEvents
{
public:
    LoggedEvents(LinkContext& link, BoardLog& log) : RecordingEvents(link), m_log(log)
    {
        m_log.BeginCommand();
    }
    void SetText(BoardText field, const std::string& text) override
    {
        RecordingEvents::SetText(field, text);
        m_log.NoteStatus(text);
    }
    void Message(const std::string& text) override
    {
        RecordingEvents::Message(text);
        m_log.NoteStatus(text);
    }

private:
    BoardLog& m_log;
};

class BoardLogTest : public SimBoardTest
{
protected:
    std::vector<BoardLogLine> Lines() const
    {
        std::vector<BoardLogLine> lines;
        for (std::size_t i = 0; i < log.Size(); ++i) lines.push_back(log.Line(i));
        return lines;
    }

    BoardLog log;
    ScopedBoardLog tap{boardLink, log};
};

std::vector<std::uint8_t> Image()
{
    std::vector<std::uint8_t> image(kImageStreamBytes);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    return image;
}

} // namespace

TEST_F(BoardLogTest, ASendIsItsPingItsAnnouncementTheStreamAndTheCompletion)
{
    const std::vector<std::uint8_t> image = Image();
    LoggedEvents logged(boardLink, log);
    ASSERT_TRUE(SendImageToBoard(image.data(), logged).passed);

    const std::vector<BoardLogLine> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].command, "ping");
    EXPECT_EQ(lines[0].sent, "F5 04 50 F4");
    EXPECT_EQ(lines[0].received.substr(0, 9), "F5 09 51 ") << "a short reply shows whole";
    EXPECT_EQ(lines[0].received.size(), 9u * 3 - 1);
    EXPECT_EQ(lines[0].duration, "200 ms");

    EXPECT_EQ(lines[1].command, "RAM load");
    EXPECT_EQ(lines[1].sent.substr(0, 8), "F5 05 52");
    EXPECT_EQ(lines[1].duration, "200 ms");

    EXPECT_EQ(lines[2].command, "image stream");
    EXPECT_EQ(lines[2].sent, "19200 bytes in 96 pieces: 00 07 0E 15 1C 23 2A 31 ...");
    EXPECT_EQ(lines[2].received, "-");

    EXPECT_EQ(lines[3].command, "completion");
    EXPECT_EQ(lines[3].sent, "-");
    EXPECT_EQ(lines[3].received.size(), 2u) << "one byte: " << lines[3].received;
    // The status box is cleared when the image went across: nothing to note there. The
    // announcement keeps the text shown while the stream ran.
    EXPECT_EQ(lines[1].status, "start...");
    EXPECT_EQ(lines[3].status, "");

    for (const BoardLogLine& line : lines)
        EXPECT_TRUE(std::regex_match(line.time, std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d)")))
            << line.time;
    // The text of a line is its columns in order.
    EXPECT_EQ(log.Text().substr(0, log.Text().find('\n')), lines[0].Joined());
}

TEST_F(BoardLogTest, ABoardUnpluggedHalfWayEndsTheStreamWithTheFailure)
{
    const std::vector<std::uint8_t> image = Image();
    board.SetFault(CMD_RAM_LOAD, SimFault::LinkGone);
    LoggedEvents logged(boardLink, log);
    EXPECT_FALSE(SendImageToBoard(image.data(), logged).passed);
    board.Reconnect();

    const std::vector<BoardLogLine> lines = Lines();
    ASSERT_EQ(lines.size(), 3u) << log.Text();
    EXPECT_EQ(lines[2].command, "image stream");
    EXPECT_EQ(lines[2].status, "RAM load Failed (3)");
    const std::string sent = lines[2].sent;
    EXPECT_NE(sent.rfind("19200 bytes", 0), 0u) << "the whole image cannot have gone: " << sent;
}

TEST_F(BoardLogTest, AReadBackIsItsRequestAndTheImageRead)
{
    const std::vector<std::uint8_t> image = Image();
    ASSERT_TRUE(SendImageToBoard(image.data(), events).passed);
    log.Clear();

    ASSERT_TRUE(ReadImageFromBoard(events).passed);
    const std::vector<BoardLogLine> lines = Lines();
    ASSERT_EQ(lines.size(), 2u) << log.Text();
    EXPECT_EQ(lines[0].command, "request RAM");
    EXPECT_EQ(lines[1].command, "image read");
    EXPECT_EQ(lines[1].received.substr(0, lines[1].received.find(':')), "19200 bytes in 96 pieces");
}

TEST_F(BoardLogTest, FailuresAreLoggedWithTheTextsTheCommandShowed)
{
    {
        LoggedEvents logged(boardLink, log);
        board.SetFault(CMD_PING, SimFault::NoReply);
        EXPECT_FALSE(PingBoard(logged).passed);
    }
    {
        LoggedEvents logged(boardLink, log);
        board.Disconnect();
        EXPECT_FALSE(PingBoard(logged).passed);
        board.Reconnect();
    }
    const std::vector<BoardLogLine> lines = Lines();
    ASSERT_EQ(lines.size(), 2u) << log.Text();
    EXPECT_EQ(lines[0].command, "ping");
    EXPECT_EQ(lines[0].received, "-");
    // The wait for a reply that never came: the poll budget and the read's time-out.
    EXPECT_EQ(lines[0].duration, "1100 ms");
    EXPECT_EQ(lines[0].status, "Ping failed");
    EXPECT_EQ(lines[1].command, "open");
    EXPECT_EQ(lines[1].sent, "-");
    EXPECT_FALSE(lines[1].status.empty());
}

TEST_F(BoardLogTest, TextsBeforeACommandsFirstStepStayOffTheLastCommandsSteps)
{
    LoggedEvents first(boardLink, log);
    ASSERT_TRUE(PingBoard(first).passed);
    const std::string pinged = log.Line(0).status;
    ASSERT_FALSE(pinged.empty());

    // The next command clears its box and refuses a value before any byte goes out.
    LoggedEvents second(boardLink, log);
    second.SetText(BoardText::Status, "Copying data...");
    second.Message("Please enter a value from 00 to FF (hexadecimal).");
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Line(0).status, pinged);
}

TEST_F(BoardLogTest, TheLogKeepsTheNewestStepsAndLongPacketsAreSummarised)
{
    // Steps made straight at the tap: a packet of n bytes and a two-byte reply each.
    const auto exchange = [&](std::uint8_t opcode, std::size_t n) {
        std::vector<std::uint8_t> packet(n, 0xAB);
        packet[0] = PACKET_START;
        packet[1] = static_cast<std::uint8_t>(n);
        packet[2] = opcode;
        log.Opened(true, "test", 0);
        log.Wrote(packet.data(), packet.size(), 10);
        const std::uint8_t reply[] = {PACKET_START, static_cast<std::uint8_t>(opcode + 1)};
        log.Received(reply, sizeof reply, 20);
        log.Closed(30);
    };
    exchange(CMD_ICON_STORE, 142);
    EXPECT_EQ(log.Line(0).command, "icon store");
    EXPECT_EQ(log.Line(0).sent, "142 bytes: F5 8E 64 AB AB AB AB AB ...");
    EXPECT_EQ(log.Line(0).duration, "0.0 ms");

    for (std::size_t i = 1; i < BoardLog::kCapacity + 5; ++i)
        exchange(i % 2 ? CMD_PING : static_cast<std::uint8_t>(CMD_RAM_TO_EE + 2), 4);
    EXPECT_EQ(log.Size(), BoardLog::kCapacity);
    // Steps 0 to 4 are gone; the oldest kept is step 5, a ping; the newest a page copy.
    EXPECT_EQ(log.Line(0).command, "ping");
    EXPECT_EQ(log.Line(BoardLog::kCapacity - 1).command, "RAM>EE page 2");
    EXPECT_EQ(BoardOpcodeName(0x7E), "0x7E");
}
