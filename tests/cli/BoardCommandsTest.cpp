// Every board command of quillon-cli against the simulated board in the process: what the
// board holds afterwards, what is printed, and the --json object.
#include "barcode/GlyphFont.h"
#include "board/BoardProtocol.h"
#include "board/Crc8.h"
#include "cli/CliTestSupport.h"
#include "picture/PictureImport.h"
#include "segments/IconSlots.h"

#include <QFileInfo>
#include <QJsonArray>

#include <functional>
#include <regex>

namespace {

// The picture of a screen as a PNG file: black and white pixels only.
void SavePng(const PanelFrame& frame, const std::string& path)
{
    // Always a full 320 by 240 screen; each pixel is pure black or pure white, so the send has
    // nothing to dither.
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            image.setPixel(x, y, IsBlack(frame, x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    // ASSERT inside a void helper returns only from the helper; the calling test carries on.
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

// A gray ramp with a dark disc: a picture that needs dithering.
QImage GrayRampPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 2, dy = y - height / 2;
            // Pixels whose squared distance from the centre is under height²/9 (inside a radius of
            // height/3) are gray 40. The rest ramp from left to right as 255*x/width: for 400x300
            // that is a disc of radius 100 at (200,150), and x=399 gives 254.
            const int gray = dx * dx + dy * dy < height * height / 9 ? 40 : 255 * x / width;
            image.setPixel(x, y, qRgb(gray, gray, gray));
        }
    return image;
}

std::uint8_t OpcodeOf(const std::vector<std::uint8_t>& request)
{
    // Requests start F5, length and then the opcode, as in the framed text request and the log
    // lines below; anything shorter gives 0.
    return request.size() > 2 ? request[2] : 0;
}

} // namespace

TEST_F(CliTest, PingPrintsTheVersionTheBoardGives)
{
    board.SetVersion("2.0.1");
    CliRun run = Cli({"ping"});
    EXPECT_EQ(run.code, 0) << run.err;
    // The board's version is printed with a "v" in front; JSON keeps that printed line as status
    // and the bare version apart.
    EXPECT_EQ(run.out, "v2.0.1\n");
    EXPECT_EQ(run.err, "");

    run = Cli({"--json", "ping"});
    EXPECT_EQ(run.json["command"].toString(), "ping");
    EXPECT_TRUE(run.json["ok"].toBool());
    EXPECT_EQ(run.json["status"].toString(), "v2.0.1");
    EXPECT_EQ(run.json["version"].toString(), "2.0.1");
}

TEST_F(CliTest, LogPrintsEveryExchangeAfterTheResult)
{
    board.SetVersion("2.0.1");
    CliRun run = Cli({"--log", "ping"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "v2.0.1\n");
    // One line on standard error after the result: a time with milliseconds, the command name, the
    // request bytes, the reply bytes, the time taken and the status.
    EXPECT_TRUE(std::regex_match(
        run.err,
        std::regex(
            R"(\d\d:\d\d:\d\d\.\d\d\d  ping  F5 04 50 F4  F5 09 51 [0-9A-F ]+  \d+\.?\d* ms  v2\.0\.1\n)")))
        << run.err;

    // NoReply makes the board stay silent for clear, so the run fails with exit code 1.
    board.SetFault(CMD_CLEAR, SimFault::NoReply);
    run = Cli({"clear", "--log"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("  clear  F5 04 40 "), std::string::npos) << run.err;
    // With no reply, the reply column of the log line holds a "-".
    EXPECT_NE(run.err.find("  -  "), std::string::npos) << "nothing came back: " << run.err;
    EXPECT_NE(run.err.find("CLS request failed\n"), std::string::npos) << run.err;

    // --log is also taken after the command word, as above; without it standard error stays empty.
    run = Cli({"ping"});
    EXPECT_EQ(run.err, "") << "no log unless asked for";
}

TEST_F(CliTest, SendPutsEachKindOfFileIntoDisplayRamAndChecksTheCrc)
{
    const PanelFrame pattern = PatternScreen();
    // A document of the whole screen, a segment document (placed at its own rectangle on a
    // white screen), a raw panel file and a one-bit picture.
    WriteZelFile(Path("screen.zel"), pattern, std::nullopt);
    WriteZelFile(Path("segment.zel"), pattern, ZelSegment{48, 40, 32, 32});
    WriteRawPanelFile(Path("screen.bin"), pattern);
    SavePng(pattern, Path("screen.png"));
    // The segment document holds the pattern only inside its 32 by 32 rectangle at (48,40), so the
    // expected RAM is white everywhere else.
    PanelFrame segment = WhiteScreen();
    for (int y = 40; y < 72; ++y)
        for (int x = 48; x < 80; ++x)
            if (IsBlack(pattern, x, y)) SetBlack(segment, x, y);

    // A gray picture through the picture import with the options given.
    const std::string photo = Path("photo.png");
    ASSERT_TRUE(GrayRampPicture(400, 300).save(QString::fromStdString(photo), "PNG"));
    PictureOptions options;
    options.dither = DitherMode::Bayer;
    options.brightness = 20;
    // The expected screen comes from the same import with the options the command line is given.
    // The 400x300 picture has to end up 320 by 240, which the two checks below require.
    const MonoPicture converted = PictureImport::Open(photo).Convert(options);
    ASSERT_EQ(converted.width, 320);
    ASSERT_EQ(converted.height, 240);
    PanelFrame dithered;
    std::copy(converted.rows.begin(), converted.rows.end(), dithered.begin());

    struct Case
    {
        std::vector<std::string> words;
        PanelFrame expected;
    };
    const Case cases[] = {
        {{"send", Path("screen.zel")}, pattern},
        {{"send", Path("segment.zel")}, segment},
        {{"send", Path("screen.bin")}, pattern},
        {{"send", Path("screen.png")}, pattern},
        {{"send", photo, "--dither", "bayer", "--brightness", "20"}, dithered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[1]);
        // Forgotten before each case, so the three requests counted below belong to this send
        // alone.
        board.ForgetRequests();
        std::vector<std::string> words = c.words;
        words.insert(words.begin(), "--json");
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(RamScreen(), c.expected);
        const int crc = Crc8Of(board.Memory().ram.data(), kWireImageBytes);
        EXPECT_EQ(run.json["crc"].toInt(), crc);
        // crc is worked out by the command line and boardCrc is what the board answered; both must
        // match RAM as it now is.
        EXPECT_EQ(run.json["boardCrc"].toInt(), crc);
        // The window's "Send Display to Target", then the CRC request.
        ASSERT_EQ(board.Requests().size(), 3u);
        EXPECT_EQ(OpcodeOf(board.Requests()[0]), CMD_PING);
        EXPECT_EQ(OpcodeOf(board.Requests()[1]), CMD_RAM_LOAD);
        EXPECT_EQ(OpcodeOf(board.Requests()[2]), CMD_RAM_CRC);
    }
}

TEST_F(CliTest, SendWithAnUpdateShowsTheScreenOnThePanel)
{
    const PanelFrame pattern = PatternScreen();
    WriteRawPanelFile(Path("screen.bin"), pattern);
    for (const char* kind : {"global", "local"}) {
        SCOPED_TRACE(kind);
        // The panel is whitened first, so matching the pattern afterwards proves this update
        // copied RAM to the panel.
        board.Memory().panel.fill(0xFF);
        const CliRun run = Cli({"send", Path("screen.bin"), "--update", kind});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(board.Memory().panel, pattern);
        EXPECT_NE(run.out.find(std::string(kind) + " update: Display pass."), std::string::npos)
            << run.out;
        // The last request is the update asked for, after the load and the CRC.
        EXPECT_EQ(OpcodeOf(board.Requests().back()),
                  std::string(kind) == "global" ? CMD_GLOBAL_UPDATE : CMD_LOCAL_UPDATE);
    }
}

TEST_F(CliTest, ReadWritesDisplayRamInEveryFormat)
{
    const PanelFrame pattern = PatternScreen();
    WriteRawPanelFile(Path("screen.bin"), pattern);
    ASSERT_EQ(Cli({"send", Path("screen.bin")}).code, 0);
    // The extension chooses the format written; each file is read back as a whole screen and must
    // match what was sent.
    for (const char* name : {"back.zel", "back.bin", "back.png", "back.pbm"}) {
        SCOPED_TRACE(name);
        const CliRun run = Cli({"--json", "read", Path(name)});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(ScreenOfFile(Path(name)), pattern);
        EXPECT_EQ(run.json["file"].toString().toStdString(), Path(name));
        // The CRC of RAM as the command worked it out must equal the board's answer.
        EXPECT_EQ(run.json["crc"].toInt(), run.json["boardCrc"].toInt());
    }
    // A full-screen document is the 9610 bytes the window saves.
    EXPECT_EQ(QFileInfo(QString::fromStdString(Path("back.zel"))).size(), 9610);
}

TEST_F(CliTest, DisplayPageAndCrcCommands)
{
    const PanelFrame pattern = PatternScreen();
    WriteRawPanelFile(Path("screen.bin"), pattern);
    ASSERT_EQ(Cli({"send", Path("screen.bin")}).code, 0);
    char crcText[8];
    // "0x" and two hex digits fill 4 of the 8 chars, leaving room for the terminator.
    std::snprintf(crcText, sizeof crcText, "0x%02X", Crc8Of(board.Memory().ram.data(), 19200));

    struct Case
    {
        std::vector<std::string> words;
        std::string line;
        std::function<bool()> holds;
    };
    // The cases run in order on one board, so each sees what earlier ones left. Clear whitens the
    // panel and the local update then redraws it from RAM. Pages are counted from 1 on the command
    // line: "3" fills eeprom[2] and "1" fills eeprom[0].
    const Case cases[] = {
        {{"crc"}, crcText, [] { return true; }},
        {{"update", "global"}, "Display pass.", [&] { return board.Memory().panel == pattern; }},
        {{"clear"}, "CLS pass.", [&] { return board.Memory().panel == WhiteScreen(); }},
        {{"update", "local"}, "Display pass.", [&] { return board.Memory().panel == pattern; }},
        {{"ram2ee", "3"},
         "RAM>EE Passed",
         [&] { return board.Memory().eeprom[2] == board.Memory().ram; }},
        {{"ram2ee", "1"},
         "RAM>EE Passed",
         [&] { return board.Memory().eeprom[0] == board.Memory().ram; }},
        // Page 2 is still white: copied back, display RAM is white.
        {{"ee2ram", "2"}, "EE>RAM Passed", [&] { return RamScreen() == WhiteScreen(); }},
        {{"ee2ram", "3"}, "EE>RAM Passed", [&] { return RamScreen() == pattern; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.line + "\n");
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(CliTest, PowerCommands)
{
    CliRun run = Cli({"vcom", "-1.50"});
    EXPECT_EQ(run.code, 0) << run.err;
    // "-1.50" is stored as 150, printed as 150 in decimal and 0x96 in hex.
    EXPECT_EQ(board.Memory().Vcom(), 150);
    EXPECT_EQ(run.out, "150d 0x96 - Pass\n");

    // The register is hex without a prefix ("0B") and the value is hex with a lower-case prefix
    // and digits.
    run = Cli({"--json", "pmic", "write", "0B", "0x3c"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(board.Memory().pmic[0x0B], 0x3C);
    EXPECT_EQ(run.json["command"].toString(), "pmic write");
    EXPECT_EQ(run.json["status"].toString(), "Write OK");
    EXPECT_EQ(run.json["readBack"].toInt(), 0x3C);
    // The write is followed by the register read, as in the window.
    EXPECT_EQ(OpcodeOf(board.Requests().back()), CMD_PMIC_READ);

    run = Cli({"--json", "pmic", "read"});
    EXPECT_EQ(run.code, 0) << run.err;
    const QJsonArray registers = run.json["registers"].toArray();
    // One JSON entry for each simulated register, in register order.
    ASSERT_EQ(registers.size(), kSimPmicRegisters);
    for (int i = 0; i < kSimPmicRegisters; ++i)
        EXPECT_EQ(registers[i].toInt(), board.Memory().pmic[static_cast<std::size_t>(i)]) << i;
    run = Cli({"pmic", "read"});
    // The text form is one line per register, the register and then its value, both as 0x with two
    // hex digits.
    EXPECT_EQ(run.out.substr(0, 20), "0x00 0x19\n0x01 0x00\n");

    for (const bool on : {true, false}) {
        // Both states are checked, so a command that only ever switches one way would fail.
        run = Cli({"backlight", on ? "on" : "off"});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(board.Memory().backlight, on);
    }
}

TEST_F(CliTest, FontThenTextDrawnByTheBoard)
{
    CliRun run = Cli({"--json", "font"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.json["status"].toString(), "Pass");
    // All 95 glyphs from GlyphFirstCode to GlyphLastCode are sent; the board indexes them from the
    // first code.
    EXPECT_EQ(run.json["glyphs"].toInt(), 95);
    for (int c = GlyphFirstCode; c <= GlyphLastCode; ++c) {
        const std::size_t i = static_cast<std::size_t>(c - GlyphFirstCode);
        ASSERT_TRUE(board.Memory().glyphLoaded[i]) << c;
        const GlyphRecord glyph = GetGlyph(c);
        // The bytes the board keeps for each glyph equal the program's own glyph record.
        EXPECT_TRUE(
            std::equal(glyph.bytes.begin(), glyph.bytes.end(), board.Memory().font[i].begin()))
            << c;
    }

    // The words after the position are one text.
    board.ForgetRequests();
    run = Cli({"text", "300,20", "Lot", "42"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "text drawn at 300, 20\n");
    ASSERT_EQ(board.Requests().size(), 1u);
    const std::vector<std::uint8_t> sent = board.Requests()[0];
    const std::vector<std::uint8_t> expected =
        Framed({0xF5, 14, CMD_TEXT_UPDATE, 0x01, 0x2C, 0x00, 20, 'L', 'o', 't', ' ', '4', '2'});
    EXPECT_EQ(sent, expected);
    // The board drew the text with the font loaded above, so the panel is no longer white.
    EXPECT_NE(board.Memory().panel, WhiteScreen());
}

TEST_F(CliTest, IconsStoredWhereTheWindowWouldPutThemFetchedAndSwitched)
{
    PanelFrame icon = WhiteScreen();
    // Two diagonals across 32 by 32, so the icon's top-left pixel is black.
    for (int i = 0; i < 32; ++i) {
        SetBlack(icon, i, i);
        SetBlack(icon, 31 - i, i);
    }
    WriteZelFile(Path("cross.zel"), icon, ZelSegment{0, 0, 32, 32});

    const auto storedAt = [this](int slot) {
        const std::vector<std::uint8_t>& file = board.Memory().icons[slot].file;
        // Bytes 2-3 and 4-5 of the stored file are read as x and y, low byte first; a file shorter
        // than 6 bytes gives (-1,-1).
        return file.size() >= 6 ? Point{file[2] | file[3] << 8, file[4] | file[5] << 8}
                                : Point{-1, -1};
    };
    struct Case
    {
        std::vector<std::string> words;
        std::string layout; // "Icon 7 Position" in the settings; empty: none written
        Point at;
    };
    // The cases run in order on one settings file. With nothing written, slot 7 lands at (192,0).
    // A layout entry of "100, 120" is used when present, --at overrides it, and slot 40, with no
    // layout cell, keeps the file's own (0,0).
    const Case cases[] = {
        // Where the window never ran, the layout it writes at its first start.
        {{"icon", "store", "7", Path("cross.zel")}, "", {192, 0}},
        {{"icon", "store", "7", Path("cross.zel")}, "100, 120", {100, 120}},
        {{"icon", "store", "7", Path("cross.zel"), "--at", "10,200"}, "100, 120", {10, 200}},
        // No cell of the layout: the file's own rectangle.
        {{"icon", "store", "40", Path("cross.zel")}, "100, 120", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size());
        if (!c.layout.empty()) {
            // Written through the window's store and read by the command line's own reader; slot
            // 1's entry is written alongside slot 7's.
            settings->WriteProfileString(kIconLayoutSection, IconPositionValueName(1), "0, 0");
            settings->WriteProfileString(kIconLayoutSection, IconPositionValueName(7), c.layout);
        }
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.code, 0) << run.err;
        const int slot = std::stoi(c.words[2]);
        EXPECT_EQ(storedAt(slot), c.at);
        EXPECT_EQ(run.out, "icon stored in slot " + c.words[2] + " at " + std::to_string(c.at.x) +
                               ", " + std::to_string(c.at.y) + "\n");
    }

    // Fetched back: the icon document at its place, and its picture.
    CliRun run = Cli({"--json", "icon", "fetch", "7", Path("back.zel")});
    EXPECT_EQ(run.code, 0) << run.err;
    const ZelDocument back = ReadZelFile(Path("back.zel"));
    ASSERT_EQ(back.status, LoadStatus::Loaded);
    // Slot 7 was last stored with --at 10,200, so the fetched document is placed there.
    EXPECT_EQ(back.header.left, 10);
    EXPECT_EQ(back.header.top, 200);
    EXPECT_EQ(back.fileSize, 138u);
    const ZelDocument original = ReadZelFile(Path("cross.zel"));
    // The picture bytes are unchanged from the file stored; only the position differs.
    EXPECT_EQ(back.packed, original.packed);
    EXPECT_EQ(run.json["x"].toInt(), 10);
    EXPECT_EQ(run.json["width"].toInt(), 32);
    run = Cli({"icon", "fetch", "7", Path("back.pbm")});
    EXPECT_EQ(run.code, 0) << run.err;
    const QImage picture(QString::fromStdString(Path("back.pbm")));
    ASSERT_EQ(picture.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(qGray(picture.pixel(x, y)) < 128, IsBlack(icon, x, y)) << x << "," << y;

    // On and off, each followed by the local update that shows it.
    for (const char* action : {"on", "off"}) {
        board.ForgetRequests();
        run = Cli({"icon", action, "7"});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(board.Memory().icons[7].shown, std::string(action) == "on");
        // Each switch is two requests: the show request and then the local update that puts it on
        // the panel.
        ASSERT_EQ(board.Requests().size(), 2u);
        EXPECT_EQ(OpcodeOf(board.Requests()[0]), CMD_ICON_SHOW);
        EXPECT_EQ(OpcodeOf(board.Requests()[1]), CMD_LOCAL_UPDATE);
        // (10,200) is the icon's black top-left pixel, black only while the icon is shown.
        EXPECT_EQ(IsBlack(board.Memory().panel, 10, 200), std::string(action) == "on");
    }
}

TEST_F(CliTest, BoardsListsWhatAutoFinds)
{
    attached = {{"ftdi", "VOLKRIN", "VK0001", "/dev/bus/usb/001/004"},
                {"tty", "VOLKRIN", "", "/dev/ttyUSB1"}};
    CliRun run = Cli({"boards"});
    EXPECT_EQ(run.code, 0);
    // Columns are tab-separated, and an empty serial is printed as "-".
    EXPECT_EQ(run.out, "ftdi\tVOLKRIN\tVK0001\t/dev/bus/usb/001/004\n"
                       "tty\tVOLKRIN\t-\t/dev/ttyUSB1\n");
    run = Cli({"boards", "--json"});
    const QJsonArray boards = run.json["boards"].toArray();
    ASSERT_EQ(boards.size(), 2);
    EXPECT_EQ(boards[0].toObject()["serial"].toString(), "VK0001");
    EXPECT_EQ(boards[1].toObject()["device"].toString(), "/dev/ttyUSB1");
    // Listing boards comes from the attached list alone and opens no link.
    EXPECT_EQ(linkOpens, 0);
}

TEST_F(CliTest, AProgressBarOnATerminalOnly)
{
    WriteRawPanelFile(Path("screen.bin"), PatternScreen());
    struct Case
    {
        std::vector<std::string> words;
        const char* label;
    };
    const Case cases[] = {
        {{"send", Path("screen.bin")}, "send ["},
        {{"read", Path("back.png")}, "read ["},
        {{"font"}, "font ["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Standard error is treated as a terminal, so the command draws its bar there.
        errIsTerminal = true;
        CliRun run = Cli(c.words);
        ASSERT_EQ(run.code, 0) << run.err;
        // Drawn in place from the start to the full bar, then taken off the line.
        EXPECT_NE(run.err.find(std::string("\r") + c.label + std::string(40, '.') + "]   0%"),
                  std::string::npos);
        EXPECT_NE(run.err.find(std::string(c.label) + std::string(40, '#') + "] 100%"),
                  std::string::npos);
        // "\r\033[K" is a carriage return and then the terminal's erase-to-end-of-line, so the
        // finished bar leaves no trace on the line.
        EXPECT_EQ(run.err.substr(run.err.size() - 4), "\r\033[K");
        // Not when asked to be quiet, and never into a file or a pipe.
        std::vector<std::string> quiet = c.words;
        quiet.insert(quiet.begin(), "--quiet");
        EXPECT_EQ(Cli(quiet).err, "");
        errIsTerminal = false;
        // With standard error no longer a terminal, nothing is written there at all.
        run = Cli(c.words);
        EXPECT_EQ(run.err, "");
    }
}
