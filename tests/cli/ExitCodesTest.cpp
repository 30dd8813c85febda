// The exit codes of quillon-cli, each from a real cause: 1 a board that misbehaves, 2 a
// command line or a file that cannot be used (and then the link is never opened), 3 a board
// that is not there.
#include "board/BoardProtocol.h"
#include "cli/CliTestSupport.h"
#include "platform/files/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>

namespace {

// Whether part occurs anywhere in text.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// Writes a full raw panel file and a 32 by 32 icon file before each test, so a command given them
// fails only from the cause under test.
class CliExitTest : public CliTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the files below go into its folder through Path.
        CliTest::SetUp();
        WriteRawPanelFile(Path("screen.bin"), PatternScreen());
        WriteZelFile(Path("icon.zel"), PatternScreen(), ZelSegment{0, 0, 32, 32});
    }
};

TEST_F(CliExitTest, ABoardThatRefusesOrDoesNotAnswerGivesOneAndItsStatusText)
{
    struct Case
    {
        std::vector<std::string> words;
        // The opcode on which the simulated board misbehaves; SetFault ties the fault to it alone.
        std::uint8_t opcode;
        SimFault fault;
        std::string error; // on standard error
    };
    const std::string out = Path("out.png");
    // The CRC cases show a load that went through but whose check did not match: send compares the
    // board's CRC with its own, and read compares the image it got with the board's.
    const Case cases[] = {
        {{"ping"}, CMD_PING, SimFault::NoReply, "ping: Ping failed"},
        {{"send", Path("screen.bin")},
         CMD_RAM_LOAD,
         SimFault::CompletionFail,
         "send: RAM load Failed (5)"},
        {{"send", Path("screen.bin")},
         CMD_RAM_LOAD,
         SimFault::GarbledReply,
         "send: RAM load Failed (5)"},
        {{"send", Path("screen.bin")},
         CMD_RAM_LOAD,
         SimFault::StreamStops,
         "send: RAM load Failed (4)"},
        // A CRC damaged on its way back.
        {{"send", Path("screen.bin")},
         CMD_RAM_CRC,
         SimFault::GarbledReply,
         "send: the board's RAM differs from the image sent: GUI = "},
        {{"read", out}, CMD_REQUEST_RAM, SimFault::StreamStops, "read: Request RAM failed"},
        {{"read", out},
         CMD_REQUEST_RAM,
         SimFault::GarbledReply,
         "read: the image read differs from the board's RAM: GUI = "},
        {{"crc"}, CMD_RAM_CRC, SimFault::NoReply, "crc: RAM CRC request failed"},
        {{"clear"}, CMD_CLEAR, SimFault::WrongEcho, "clear: CLS request failed"},
        {{"update", "global"},
         CMD_GLOBAL_UPDATE,
         SimFault::NoReply,
         "update: Display request failed"},
        {{"ram2ee", "2"}, CMD_RAM_TO_EE + 2, SimFault::CompletionFail, "ram2ee: RAM>EE Failed(2)"},
        {{"ee2ram", "1"}, CMD_EE_TO_RAM, SimFault::NoReply, "ee2ram: EE>RAM failed, No reply."},
        {{"vcom", "-2"}, CMD_VCOM_WRITE, SimFault::NoReply, "vcom: PMIC VCOM write failed"},
        {{"pmic", "write", "3", "10"},
         CMD_PMIC_WRITE,
         SimFault::NoReply,
         "pmic write: Write failed"},
        {{"pmic", "read"}, CMD_PMIC_READ, SimFault::WrongEcho, "pmic read: uh-oh"},
        {{"backlight", "on"},
         CMD_BACKLIGHT_ON,
         SimFault::NoReply,
         "backlight on: the board did not answer"},
        {{"font"}, CMD_FONT_GLYPH, SimFault::NoReply, "font: Font write failed"},
        {{"text", "1,1", "x"}, CMD_TEXT_UPDATE, SimFault::NoReply, "text: Text write failed"},
        {{"icon", "store", "3", Path("icon.zel")},
         CMD_ICON_STORE,
         SimFault::NoReply,
         "icon store: Icon download Failed"},
        {{"icon", "fetch", "3", Path("icon-back.zel")},
         CMD_ICON_FETCH,
         SimFault::NoReply,
         "icon fetch: Icon fetch failed"},
        {{"icon", "on", "3"},
         CMD_ICON_SHOW,
         SimFault::NoReply,
         "icon on: the board did not answer the switch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + std::to_string(c.opcode) + " " + SimFaultName(c.fault));
        // Faults are cleared first, so each case's only fault is its own.
        board.ClearFaults();
        board.SetFault(c.opcode, c.fault);
        std::vector<std::string> words = c.words;
        // --json goes first, before the command, so the JSON summary's ok and exitCode can be
        // checked too.
        words.insert(words.begin(), "--json");
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(Contains(run.err, "quillon-cli: " + c.error)) << run.err;
        EXPECT_FALSE(run.json["ok"].toBool());
        EXPECT_EQ(run.json["exitCode"].toInt(), 1);
        // A read-back that failed or does not match is never written.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("icon-back.zel"))));
    }
}

TEST_F(CliExitTest, AFileThatCannotBeUsedGivesTwoAndNothingIsSent)
{
    // A PNG cut short, a document whose header is damaged, a raw file too long, a picture
    // claiming more pixels than are ever decoded, icon files that are not icons.
    QFile png(QString::fromStdString(Path("cut.png")));
    // A whole 64 by 64 PNG, then cut to half its length so its data stops short.
    QImage(64, 64, QImage::Format_RGB32).save(&png, "PNG");
    png.resize(png.size() / 2);
    png.close();
    // Only byte 1 differs from 0xFF; the test asks only that the file be refused and named.
    std::vector<std::uint8_t> header(9610, 0xFF);
    header[1] = 40;
    WriteFile(Path("damaged.zel"), header);
    WriteFile(Path("long.bin"), std::vector<std::uint8_t>(25001, 0xAA));
    // One byte longer than an icon file of 10 + 32 * 4 = 138 bytes.
    WriteFile(Path("big-icon.zel"), std::vector<std::uint8_t>(139, 0xFF));
    // An icon file of the right length whose byte 1 is changed.
    std::vector<std::uint8_t> badIcon(138, 0xFF);
    badIcon[1] = 3;
    WriteFile(Path("bad-icon.zel"), badIcon);
    const std::string huge = QUILLON_SOURCE_DIR "/tests/fuzz/picture_files/huge-claim.png";

    // missing.zel is never written, so it tests a file that is not there; render is refused for a
    // bad --image or --base as well.
    const std::vector<std::vector<std::string>> cases = {
        {"send", Path("cut.png")},
        {"send", Path("damaged.zel")},
        {"send", Path("long.bin")},
        {"send", Path("missing.zel")},
        {"send", huge},
        {"icon", "store", "3", Path("big-icon.zel")},
        {"icon", "store", "3", Path("bad-icon.zel")},
        {"icon", "store", "3", Path("missing.zel")},
        {"render", "-o", Path("out.png"), "--image", Path("cut.png")},
        {"render", "-o", Path("out.png"), "--base", Path("damaged.zel")},
    };
    for (const std::vector<std::string>& words : cases) {
        SCOPED_TRACE(words.back());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 2);
        // The last word is the file in every case, and the message names it.
        EXPECT_TRUE(Contains(run.err, FileNameOfPath(words.back()))) << run.err;
        // The board's log: not one byte reached it; the link was never opened.
        EXPECT_TRUE(board.Requests().empty());
        // The files are checked before the link would be opened, so not one case opens it.
        EXPECT_EQ(linkOpens, 0);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("out.png"))));
    }
}

TEST_F(CliExitTest, AFileThatHoldsLessThanItsHeaderPromisesGivesTwoAndNothingIsSent)
{
    // The whole screen as a picture document, kept in memory so each fault below changes a copy.
    const std::vector<std::uint8_t> whole = WriteZelFile(PatternScreen(), std::nullopt);
    // Rows that stop half-way down.
    WriteFile(Path("half.zel"), {whole.begin(), whole.begin() + 10 + 120 * 40});
    // A rectangle 328 columns wide, and one that is empty.
    std::vector<std::uint8_t> wide = whole;
    wide[6] = 0x48;
    wide[7] = 0x01;
    WriteFile(Path("wide.zel"), wide);
    std::vector<std::uint8_t> empty = whole;
    // Bytes 6 to 9 set to zero give the "its rectangle" message below.
    std::fill(empty.begin() + 6, empty.begin() + 10, 0);
    WriteFile(Path("empty.zel"), empty);
    // The wire layout, cut after half of its 19200 bytes.
    std::vector<std::uint8_t> wire = EncodeRawPanelFile(PatternScreen());
    // The raw file's first two bytes are dropped, leaving its 19200-byte image, which is cut to
    // 9600 and given the document's 10-byte header with the type byte set to the wire layout.
    wire.erase(wire.begin(), wire.begin() + 2);
    wire.resize(9600);
    wire.insert(wire.begin(), whole.begin(), whole.begin() + 10);
    wire[0] = ZEL_TYPE_WIRE;
    WriteFile(Path("wire.zel"), wire);
    // A raw panel file and a bitmap file cut short, an icon file missing half its rows.
    std::vector<std::uint8_t> raw = EncodeRawPanelFile(PatternScreen());
    // The two leading bytes and the first 9600 of 19200 image bytes, the counts the message names.
    raw.resize(2 + 9600);
    WriteFile(Path("short.bin"), raw);
    QImage bitmap(320, 240, QImage::Format_Mono);
    bitmap.fill(0);
    ASSERT_TRUE(bitmap.save(QString::fromStdString(Path("short.bmp")), "BMP"));
    // A one-bit BMP's 62-byte header (14 file, 40 info, 8 palette) and 120 of its 240 rows of 40
    // bytes.
    QFile::resize(QString::fromStdString(Path("short.bmp")), 62 + 40 * 120);
    std::vector<std::uint8_t> icon = WriteZelFile(PatternScreen(), ZelSegment{0, 0, 32, 32});
    // The 10-byte header and 16 of the 32 rows of 4 bytes each.
    icon.resize(10 + 16 * 4);
    WriteFile(Path("half-icon.zel"), icon);

    struct Case
    {
        std::vector<std::string> words;
        std::string error;
    };
    const Case cases[] = {
        {{"send", Path("half.zel")},
         "half.zel: a damaged picture document: its header promises 240 rows of 40 bytes, it "
         "holds 120 of them"},
        {{"send", Path("wide.zel")},
         "wide.zel: a damaged picture document: its rectangle (0, 0) to (328, 240) is not on the "
         "panel"},
        {{"send", Path("empty.zel")}, "empty.zel: a damaged picture document: its rectangle"},
        {{"send", Path("wire.zel")}, "wire.zel: a damaged picture document: its header promises"},
        {{"send", Path("short.bin")},
         "short.bin: a damaged raw panel file: its image stops after 9600 of 19200 bytes"},
        {{"send", Path("short.bmp")}, "short.bmp: a damaged Windows bitmap file"},
        {{"icon", "store", "3", Path("half-icon.zel")},
         "half-icon.zel: a damaged icon file: its header promises 32 rows of 4 bytes, it holds "
         "16 of them"},
        {{"render", "-o", Path("out.png"), "--base", Path("short.bin")},
         "short.bin: a damaged raw panel file"},
        {{"render", "-o", Path("out.png"), "--image", Path("half.zel")},
         "half.zel: a damaged picture document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.code, 2);
        // The message starts with the file's full path, so Path is applied to the expected text as
        // a whole.
        EXPECT_TRUE(Contains(run.err, "quillon-cli: " + Path(c.error))) << run.err;
        EXPECT_TRUE(board.Requests().empty());
        EXPECT_EQ(linkOpens, 0);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("out.png"))));
    }

    // A segment cut at the panel's edge, as the window saves one, holds all it promises.
    WriteZelFile(Path("edge.zel"), PatternScreen(), ZelSegment{300, 220, 32, 32});
    const CliRun run = Cli({"send", Path("edge.zel")});
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST_F(CliExitTest, AUsageErrorGivesTwoAndNothingIsSent)
{
    // Among them: an option after its command that takes no such option, a value just out of range
    // such as vcom -5.01 or ram2ee 4, a comma as decimal mark, text at x 320, text with a
    // non-ASCII letter or 248 characters, an output type render cannot write, and --at or --invert
    // where no layer can take them.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"--frobnicate", "ping"},
        {"ping", "now"},
        {"--link", "usb", "ping"},
        {"--link", "", "ping"},
        {"--link"},
        // A serial number where it cannot choose the board: a named device, the simulation.
        {"--link", "tty:/dev/ttyUSB0", "--serial", "VK0001", "ping"},
        {"send", Path("screen.bin"), "--link=sim", "--serial=VK0001"},
        {"--wait", "-1", "ping"},
        {"--wait", "soon", "ping"},
        {"vcom", "-5.01"},
        {"vcom", "0.5"},
        {"vcom", "-2,5"},
        {"ee2ram", "0"},
        {"ram2ee", "4"},
        {"update", "sideways"},
        {"pmic", "write", "100", "1"},
        {"pmic", "write", "3", "0x1FF"},
        {"pmic", "erase"},
        {"backlight", "dim"},
        {"text", "320,0", "x"},
        {"text", "10,10", "caf\xc3\xa9"},
        {"text", "10,10", std::string(248, 'x')},
        {"text", "10", "x"},
        {"icon", "on", "90"},
        {"icon", "fetch", "3", Path("icon.jpg")},
        {"icon", "on", "3", "--at", "1,1"},
        {"read", Path("out.jpg")},
        {"read", "/no/such/folder/out.png"},
        {"send"},
        {"send", Path("screen.bin"), "--update", "partial"},
        {"send", Path("screen.bin"), "--invert"},
        {"send", Path("icon.zel"), "--dither", "threshold"},
        {"send", Path("x.png"), "--dither", "random"},
        {"send", Path("x.png"), "--threshold", "256"},
        {"send", Path("x.png"), "--brightness", "-101"},
        {"send", Path("x.png"), "--size", "321x10"},
        {"send", Path("x.png"), "--size", "0%"},
        {"send", Path("x.png"), "--size", "big"},
        {"send", Path("x.png"), "--sharpen", "501"},
        {"send", Path("x.png"), "--sharpen", "-1"},
        {"send", Path("x.png"), "--serpentine=yes"},
        {"send", Path("screen.bin"), "--linear"},
        {"render", "-o", Path("out.png"), "--text", "a", "--size", "50%"},
        {"render", "--text", "no output"},
        {"render", "-o", Path("out.gif"), "--text", "x"},
        {"render", "-o", Path("out.png"), "--at", "1,1"},
        {"render", "-o", Path("out.png"), "--rect", "1,1,2,2", "--at", "1,1"},
        {"render", "-o", Path("out.png"), "--rect", "1,1,400,2"},
        {"render", "-o", Path("out.png"), "--line", "1,1,2"},
        {"render", "-o", Path("out.png"), "--text", "a", "--invert"},
        {"render", "-o", Path("out.png"), "--qr", std::string(3000, 'q')},
        {"render", "-o", Path("out.png"), "--itf", "12a4"},
        {"render", "-o", Path("out.png"), "--pdf417", ""},
        {"render", "-o", Path("out.png"), "stray"},
    };
    for (const std::vector<std::string>& words : cases) {
        std::string line;
        // Each word is cut to 40 characters, so the 3000-character QR does not flood the trace.
        for (const std::string& w : words) line += w.substr(0, 40) + " ";
        SCOPED_TRACE(line);
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(Contains(run.err, "quillon-cli: ")) << run.err;
        // Nothing is printed on standard output for a usage error.
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(board.Requests().empty());
        EXPECT_EQ(linkOpens, 0);
    }
    // Checked once after all cases; no case writes out.png.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("out.png"))));
}

TEST_F(CliExitTest, ABoardThatIsNotThereGivesThree)
{
    const std::vector<std::vector<std::string>> commands = {
        {"ping"},
        {"send", Path("screen.bin")},
        {"read", Path("out.png")},
        {"crc"},
        {"clear"},
        {"update", "local"},
        {"ee2ram", "1"},
        {"ram2ee", "1"},
        {"vcom", "-2.5"},
        {"pmic", "read"},
        {"pmic", "write", "3", "10"},
        {"backlight", "off"},
        {"font"},
        {"text", "0,0", "x"},
        {"icon", "store", "1", Path("icon.zel")},
        {"icon", "fetch", "1", Path("icon-back.zel")},
        {"icon", "off", "1"},
    };
    // Unplugged: the simulated board's link is gone.
    board.Disconnect();
    // Every command that needs the board exits 3, and the message says which link was tried and
    // where it was chosen.
    for (const std::vector<std::string>& words : commands) {
        SCOPED_TRACE(words[0]);
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 3);
        EXPECT_TRUE(Contains(run.err, "the board cannot be found or opened (link auto from the "
                                      "default)"))
            << run.err;
        // The window's two boxes decide the exit code; they are not printed as they came.
        EXPECT_FALSE(Contains(run.err, "Open failed."));
    }
    // No device at the path named.
    boardLink.SetOverride({});
    // With the simulated link's override cleared, the tty path named by --link is tried and found
    // missing; the JSON still reports Fail.
    const CliRun run = Cli({"--json", "--link", "tty:/dev/quillon-no-such-board", "ping"});
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.json["status"].toString(), "Fail");
    EXPECT_TRUE(Contains(run.err, "(link tty:/dev/quillon-no-such-board from --link)")) << run.err;
}

TEST_F(CliExitTest, SeveralBoardsAreNeverChosenAmong)
{
    // Two boards of the same maker, one over libftdi and one over a tty, with distinct serial
    // numbers.
    attached = {{"ftdi", "VOLKRIN", "VK0001", "/dev/bus/usb/001/004"},
                {"tty", "VOLKRIN", "VK0002", "/dev/ttyUSB0"}};
    CliRun run = Cli({"--json", "ping"});
    EXPECT_EQ(run.code, 2);
    // Without a choice ping exits 2, not 3, and lists each board as its serial, a tab and its
    // path.
    EXPECT_TRUE(Contains(run.err, "2 boards are attached; choose one with --serial SERIAL:"));
    EXPECT_TRUE(Contains(run.err, "VK0001\t/dev/bus/usb/001/004"));
    EXPECT_TRUE(Contains(run.err, "VK0002\t/dev/ttyUSB0"));
    EXPECT_EQ(run.json["boards"].toArray().size(), 2);
    EXPECT_EQ(linkOpens, 0);

    // ftdi counts libftdi's boards only; a serial number or a named device chooses.
    const std::vector<std::vector<std::string>> chosen = {
        {"--link", "ftdi", "ping"},
        {"--serial", "VK0002", "ping"},
        {"ping", "--serial=VK0001"},
    };
    // --link ftdi leaves one board to open, and --serial works before or after the command and
    // with = too.
    for (const std::vector<std::string>& words : chosen) {
        SCOPED_TRACE(words[1]);
        run = Cli(words);
        EXPECT_EQ(run.code, 0) << run.err;
        // ping prints the board's version on standard output.
        EXPECT_EQ(run.out, "v1.2.0\n");
    }
}
