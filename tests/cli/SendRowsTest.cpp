// send --design --csv in the test's process, on one simulated board: rows sent in order, each
// as render composes it; what stops the run refused before the board is reached; a failed row
// told alone, and --stop-on-error. (Two boards served at once, each a process of its own, are
// in tests/cli/e2e.)
#include "cli/CliTestSupport.h"
#include "support/JsonRows.h"

#include <QJsonArray>

namespace {

// Turns a string into the byte vector that WriteFile takes.
std::vector<std::uint8_t> Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Each test starts with a design of a QR symbol and a text, both filled from the CSV column
// serial.
class SendRowsTest : public CliTest
{
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        // The raw string holds the design JSON. Both items name {serial}, so every CSV must supply
        // that column.
        WriteFile(Path("label.json"), Text(R"({"version": 1, "items": [
            {"kind": "qr", "at": [20, 20], "data": "{serial}"},
            {"kind": "text", "at": [200, 10], "text": "{serial}"}]})"));
    }

    // The JSON lines of the rows, in the order they were told.
    static std::vector<QJsonObject> Rows(const CliRun& run) { return JsonRowLines(run.out); }
};

} // namespace

// Three CSV rows must each be sent, checked and shown, in file order.
TEST_F(SendRowsTest, EachRowIsSentInOrderAsItRenders)
{
    WriteFile(Path("rows.csv"), Text("serial\nA1\nB2\nC3\n"));
    // --json and --serial are global options, so they come before send. --update global is applied
    // to each row.
    const CliRun run = Cli({"--json", "--serial", "VK0001", "send", "--design", Path("label.json"),
                            "--csv", Path("rows.csv"), "--update", "global"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<QJsonObject> rows = Rows(run);
    ASSERT_EQ(rows.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        // Rows are numbered from 1 in the order they appear in the CSV.
        EXPECT_EQ(rows[r]["row"].toInt(), r + 1);
        EXPECT_EQ(rows[r]["board"].toString(), "VK0001");
        EXPECT_TRUE(rows[r]["ok"].toBool());
        // The checksum computed for the row must match the one the board reports.
        EXPECT_EQ(rows[r]["crc"].toInt(), rows[r]["boardCrc"].toInt());
        EXPECT_TRUE(rows[r]["update"].toObject()["ok"].toBool());
    }
    EXPECT_EQ(run.json["sent"].toInt(), 3);
    // Three loads, each checked and shown; the last row is what the board holds.
    int loads = 0;
    // Requests whose third byte is 0x52 are counted as loads. The size guard skips requests
    // shorter than three bytes.
    for (const auto& request : board.Requests()) loads += request.size() > 2 && request[2] == 0x52;
    EXPECT_EQ(loads, 3);
    ASSERT_EQ(
        Cli({"render", "--design", Path("label.json"), "--set", "serial=C3", "-o", Path("c3.bin")})
            .code,
        0);
    // The board's RAM screen must equal a separate render of C3, showing that the last row is what
    // stays on the board.
    EXPECT_EQ(RamScreen(), ScreenOfFile(Path("c3.bin")));
}

// Each command is refused with code 2 before any link is opened or request is made.
TEST_F(SendRowsTest, WhatWouldStopTheRunIsRefusedBeforeTheBoardIsReached)
{
    WriteFile(Path("rows.csv"), Text("serial\nA1\nB2\n"));
    // boards.csv names VK0009 in its board column, which no --serial ever lists.
    WriteFile(Path("boards.csv"), Text("serial,board\nA1,VK0001\nB2,VK0009\n"));
    WriteFile(Path("nocolumn.csv"), Text("lot\n7\n"));
    const std::string design = Path("label.json");
    const struct
    {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"send", Path("rows.csv"), "--csv", Path("rows.csv")}, "give --design FILE"},
        {{"send", "--design", design, "--set", "serial=1", "--stop-on-error"}, "give --csv ROWS"},
        {{"--serial", "VK0001", "--serial", "VK0002", "send", "--design", design, "--set",
          "serial=1"},
         "send FILE goes to one board"},
        {{"send", "--design", design, "--csv", Path("nocolumn.csv")},
         "nocolumn.csv: no column for the variable {serial} of item 1 (qr)"},
        {{"send", "--design", design, "--csv", Path("boards.csv")},
         "the column board names boards: list them with --serial or --link"},
        {{"--serial", "VK0001", "--serial", "VK0002", "send", "--design", design, "--csv",
          Path("boards.csv")},
         "row 2 (line 3): the board 'VK0009' is not among those given with --serial or --link"},
        {{"--serial", "VK0001", "--serial", "VK0001", "send", "--design", design, "--csv",
          Path("rows.csv")},
         "the board VK0001 is named twice"},
        {{"--link", "tty:/dev/a", "--link", "tty:/dev/b", "--serial", "VK0001", "send", "--design",
          design, "--csv", Path("rows.csv")},
         "not both"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // Checked after all cases, so no refused command reached a link or the simulated board.
    EXPECT_EQ(linkOpens, 0);
    EXPECT_TRUE(board.Requests().empty());
}

// Under --strict the second row fails; the first and third are still sent unless --stop-on-error
// is given.
TEST_F(SendRowsTest, AFailedRowIsToldAloneAndStopOnErrorBeginsNoMore)
{
    // Under --strict the long serial's text runs off the panel.
    WriteFile(Path("rows.csv"), Text("serial,board\nA1,VK0001\nA rather long one,VK0001\nC3,"
                                     "VK0001\n"));
    std::vector<std::string> words = {"--json",        "--serial", "VK0001",           "send",
                                      "--strict",      "--design", Path("label.json"), "--csv",
                                      Path("rows.csv")};
    CliRun run = Cli(words);
    // Exit code 1 reports a failed row, unlike the code 2 given to refused commands.
    EXPECT_EQ(run.code, 1);
    std::vector<QJsonObject> rows = Rows(run);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]["ok"].toBool());
    EXPECT_FALSE(rows[1]["ok"].toBool());
    const QJsonArray errors = rows[1]["errors"].toArray();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_NE(errors.first().toString().indexOf("item 2 (text) is cut at the panel's edge"), -1)
        << run.out;
    // The last error of the failed row states that --strict sent nothing for it.
    EXPECT_EQ(errors.last().toString(), "--strict: nothing was sent");
    EXPECT_TRUE(rows[2]["ok"].toBool());
    EXPECT_EQ(run.json["failed"].toInt(), 1);

    // With --stop-on-error the run ends after the failed row 2, so only two rows are told and the
    // third is counted as not begun.
    words.push_back("--stop-on-error");
    run = Cli(words);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(Rows(run).size(), 2u);
    EXPECT_NE(run.err.find("1 of 2 rows failed; 1 not begun after it"), std::string::npos)
        << run.err;
}
