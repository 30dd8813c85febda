// Ctrl+C while a board command runs: the exchange under way ends as the protocol allows, the
// link is closed, nothing further is sent and the exit code is 130.
#include "board/BoardProtocol.h"
#include "cli/CliTestSupport.h"

namespace {

// A virtual clock that notes Ctrl+C once the time has come, as the handler would.
class InterruptingClock : public VirtualClock
{
public:
    explicit InterruptingClock(ClockMicros at) : VirtualClock(0), m_at(at) {}
    void SleepMicros(ClockMicros micros) override
    {
        VirtualClock::SleepMicros(micros);
        if (NowMicros() >= m_at) SetInterrupted(true);
    }

private:
    ClockMicros m_at;
};

int Count(const std::vector<std::vector<std::uint8_t>>& requests, std::uint8_t opcode)
{
    int n = 0;
    for (const auto& r : requests) n += r.size() > 2 && r[2] == opcode;
    return n;
}

} // namespace

TEST_F(CliTest, CtrlCDuringTheFontStopsBetweenGlyphs)
{
    // About 2.5 s into a download of some 20 s.
    InterruptingClock clock(2'500'000);
    ScopedClock useClock(clock);
    const CliRun run = Cli({"--json", "font"});
    EXPECT_EQ(run.code, 130);
    const int glyphs = run.json["glyphs"].toInt();
    EXPECT_GT(glyphs, 5);
    EXPECT_LT(glyphs, 20);
    // Every glyph sent was sent whole and acknowledged; none after.
    EXPECT_EQ(Count(board.Requests(), CMD_FONT_GLYPH), glyphs);
    int loaded = 0;
    for (const bool l : board.Memory().glyphLoaded) loaded += l;
    EXPECT_EQ(loaded, glyphs);
    EXPECT_NE(run.err.find("interrupted after " + std::to_string(glyphs) + " of 95 glyphs"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Open failed."), std::string::npos);
}

TEST_F(CliTest, CtrlCDuringASendFinishesTheImageAndSkipsTheRest)
{
    WriteRawPanelFile(Path("screen.bin"), PatternScreen());
    // Half-way through the 1.7 s stream.
    InterruptingClock clock(1'200'000);
    ScopedClock useClock(clock);
    const CliRun run = Cli({"send", Path("screen.bin"), "--update", "global"});
    EXPECT_EQ(run.code, 130);
    // The whole image arrived and the board took it; neither the CRC check nor the update
    // followed.
    EXPECT_EQ(board.LoadedBytes(), kImageStreamBytes);
    EXPECT_EQ(RamScreen(), PatternScreen());
    ASSERT_FALSE(board.Requests().empty());
    EXPECT_EQ(board.Requests().back()[2], CMD_RAM_LOAD);
    EXPECT_EQ(Count(board.Requests(), CMD_RAM_CRC), 0);
    EXPECT_NE(run.err.find("the image was sent whole; its CRC was not checked"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(CliTest, CtrlCBeforeTheBoardIsReachedSendsNothing)
{
    SetInterrupted(true);
    const CliRun run = Cli({"ping"});
    EXPECT_EQ(run.code, 130);
    EXPECT_TRUE(board.Requests().empty());
    EXPECT_EQ(linkOpens, 0);
}
