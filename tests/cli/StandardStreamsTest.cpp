// Standard input and output as a script uses them: "-" for a file, --format for its type,
// a standard output that cannot be written (a full disk, a closed pipe), --help among a
// command's words, and one way to print a CRC.
#include "board/Crc8.h"
#include "cli/CliTestSupport.h"
#include "picture/PictureExport.h"

#include <QFile>
#include <QImage>

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string Bytes(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Standard output on a full disk: nothing can be written.
class FullDisk : public std::streambuf
{
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

} // namespace

using CliStreams = CliTest;

TEST_F(CliStreams, AFileNamedDashIsStandardInputOrOutputOfTheTypeFormatGives)
{
    const PanelFrame pattern = PatternScreen();

    // A raw panel file piped in.
    input = Bytes(EncodeRawPanelFile(pattern));
    CliRun run = Cli({"send", "-", "--format", "bin"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("sent standard input: CRC 0x", 0), 0u) << run.out;
    EXPECT_EQ(RamScreen(), pattern);

    // Display RAM piped out as PBM: the file alone on standard output, the result line on
    // standard error.
    input.clear();
    run = Cli({"read", "-", "--format=pbm"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, Bytes(EncodeMonoPbm(MonoPictureFromFrame(pattern))));
    EXPECT_TRUE(Contains(run.err, "read into standard output: CRC 0x")) << run.err;

    // A composed screen out as PNG is the screen written to a file; a document in, through
    // --base, is placed as from a file.
    run = Cli({"render", "-o", "-", "--format", "png", "--qr", "SN 42", "--at", "200,100"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(Cli({"render", "-o", Path("qr.png"), "--qr", "SN 42", "--at", "200,100"}).code, 0);
    QFile file(QString::fromStdString(Path("qr.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(run.out, file.readAll().toStdString());

    input = Bytes(WriteZelFile(pattern, ZelSegment{40, 8, 32, 32}));
    run = Cli({"render", "--base", "-", "--format", "zel", "-o", Path("icon.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    const PanelFrame placed = ScreenOfFile(Path("icon.png"));
    EXPECT_EQ(IsBlack(placed, 45, 35), IsBlack(pattern, 45, 35));
    EXPECT_TRUE(IsBlack(pattern, 45, 35));
    EXPECT_FALSE(IsBlack(placed, 100, 100));

    // A name without an ending takes its type from --format too.
    ASSERT_EQ(Cli({"render", "-o", Path("label"), "--format", "pbm", "--text", "A"}).code, 0);
    QFile label(QString::fromStdString(Path("label")));
    ASSERT_TRUE(label.open(QIODevice::ReadOnly));
    EXPECT_EQ(label.read(3), "P4\n");
}

TEST_F(CliStreams, ADashWithoutATypeOrBesideJsonIsAUsageErrorAndNothingIsSent)
{
    input = Bytes(EncodeRawPanelFile(PatternScreen()));
    const std::vector<std::vector<std::string>> cases = {
        {"send", "-"},
        {"send", "-", "--format", "txt"},
        {"read", "-"},
        {"read", "-", "--format", "jpg"},
        {"--json", "read", "-", "--format", "png"},
        {"render", "-o", "-", "--text", "A"},
        // Standard input is read once.
        {"render", "-o", Path("out.png"), "--base", "-", "--format", "bin", "--image", "-"},
    };
    for (const std::vector<std::string>& words : cases) {
        SCOPED_TRACE(words.size());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(Contains(run.err, "quillon-cli: ")) << run.err;
        EXPECT_EQ(linkOpens, 0);
        EXPECT_TRUE(board.Requests().empty());
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("out.png"))));
}

TEST_F(CliStreams, AStandardOutputThatTakesNothingGivesOneAndSaysSo)
{
    FullDisk full;
    output = &full;
    const std::vector<std::vector<std::string>> cases = {
        {"ping"},
        {"read", "-", "--format", "pbm"},
        {"--version"},
        {"render", "-o", "-", "--format", "png", "--text", "A"},
    };
    for (const std::vector<std::string>& words : cases) {
        SCOPED_TRACE(words.back());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 1);
        // Told once.
        const std::size_t told = run.err.find("quillon-cli: cannot write to standard output");
        EXPECT_NE(told, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("cannot write", told + 30), std::string::npos) << run.err;
    }
}

TEST_F(CliStreams, HelpAmongACommandsWordsShowsItsHelpAndDoesNothing)
{
    WriteRawPanelFile(Path("screen.bin"), PatternScreen());
    input = Bytes(EncodeRawPanelFile(PatternScreen()));
    const std::vector<std::vector<std::string>> cases = {
        {"send", Path("screen.bin"), "--update", "global", "--help"},
        {"send", "-", "--format", "bin", "-h"},
        {"font", "--help"},
        {"icon", "store", "3", Path("screen.bin"), "--help"},
        {"render", "-o", Path("out.png"), "--qr", "x", "--help"},
    };
    for (const std::vector<std::string>& words : cases) {
        SCOPED_TRACE(words.front());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.out.rfind("Usage: quillon-cli " + words.front(), 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(linkOpens, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("out.png"))));
}

TEST_F(CliStreams, CrcAndSendPrintACrcTheSameWay)
{
    // A screen whose CRC has one hexadecimal digit: printed with two, as every CRC is.
    PanelFrame screen = PatternScreen();
    std::vector<std::uint8_t> file;
    int crcSent = 0;
    for (int last = 0; last < 256; ++last) {
        screen.back() = static_cast<std::uint8_t>(last);
        file = EncodeRawPanelFile(screen);
        crcSent = Crc8Of(file.data() + 2, kWireImageBytes);
        if (crcSent < 0x10) break;
    }
    ASSERT_LT(crcSent, 0x10);
    WriteFile(Path("screen.bin"), file);
    const CliRun sent = Cli({"send", Path("screen.bin")});
    ASSERT_EQ(sent.code, 0) << sent.err;
    const CliRun crc = Cli({"crc"});
    ASSERT_EQ(crc.code, 0) << crc.err;
    char shown[8];
    std::snprintf(shown, sizeof shown, "0x%02X", crcSent);
    EXPECT_EQ(crc.out, std::string(shown) + "\n");
    EXPECT_TRUE(Contains(sent.out, "CRC " + std::string(shown) + ",")) << sent.out;
}
