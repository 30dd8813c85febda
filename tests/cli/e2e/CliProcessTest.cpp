// End to end, in real time: quillon-cli and quillon-board-sim as processes of their own, the
// board on a pseudo-terminal reached through the serial driver (--link tty:PATH). A label is
// rendered, sent, shown, read back and checked; icons and a text go to the board; Ctrl+C,
// SIGTERM and SIGHUP end a font download and a send at their safe points; exit codes 1, 2
// and 3 come from a misbehaving board, a damaged file and a missing board; two boards are
// served at once, and two programs at one board take turns; one send --csv deals the rows of a
// table to two boards, a board unplugged half-way failing its own rows only. The board's own
// log (--log) shows what reached it.
#include "board/Crc8.h"
#include "boardsim/SimStateFile.h"
#include "cli/CliMain.h"
#include "panel/RawPanelFile.h"
#include "support/JsonRows.h"
#include "support/PanelPictures.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {

// Real-time waits give up after this long; a condition still false then fails the test.
constexpr int kWaitMs = 10000;

// Polls the condition until it holds; false when it never did within the bound.
bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > kWaitMs) return false;
        QTest::qWait(20);
    }
    return true;
}

// Whether the process holds the terminal open: it has reached the board.
bool HoldsOpen(const QProcess& process, const std::string& link)
{
    const QString terminal = QFileInfo(QString::fromStdString(link.substr(4))).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(process.processId()));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == terminal) return true;
    return false;
}

// The simulator process; whatever happens to the test, it does not outlive it.
class Simulator
{
public:
    ~Simulator()
    {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Starts it and returns the link it prints, e.g. "tty:/dev/pts/3"; empty on failure.
    std::string Start(const QString& panelFile, const QStringList& more = {})
    {
        m_process.setProgram(QStringLiteral(QUILLON_BOARD_SIM));
        m_process.setArguments(QStringList{QStringLiteral("--panel"), panelFile} + more);
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start();
        if (!m_process.waitForStarted(10000)) return {};
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith("QUILLON_LINK=")) return line.mid(13).toStdString();
            }
            if (m_process.state() == QProcess::NotRunning) return {};
            m_process.waitForReadyRead(100);
        }
        return {};
    }

    // The board's cable pulled for good: the process ends, its terminal hangs up.
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

struct Result
{
    int code = -1;
    std::string out;
    std::string err;
    QJsonObject json;
};

class CliEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        panelFile = Path("panel.png");
        stateFile = Path("board.state");
        boardLog = Path("board.log");
        link = sim.Start(QString::fromStdString(panelFile),
                         {QStringLiteral("--state"), QString::fromStdString(stateFile),
                          QStringLiteral("--log"), QString::fromStdString(boardLog)});
        ASSERT_EQ(link.rfind("tty:", 0), 0u) << "no link from the simulator";
    }

    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // The program's environment: no link chosen outside the command line, settings of the
    // test's own.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QUILLON_LINK"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        return env;
    }

    void Start(QProcess& process, const std::vector<std::string>& words,
               const std::string& useLink) const
    {
        QStringList args;
        if (!useLink.empty()) args << QStringLiteral("--link") << QString::fromStdString(useLink);
        for (const std::string& w : words) args << QString::fromStdString(w);
        process.setProcessEnvironment(Environment());
        process.setProgram(QStringLiteral(QUILLON_CLI));
        process.setArguments(args);
        process.start();
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    static Result Finish(QProcess& process)
    {
        Result result;
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        result.code = process.exitCode();
        result.out = process.readAllStandardOutput().toStdString();
        result.err = process.readAllStandardError().toStdString();
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out));
        if (document.isObject()) result.json = document.object();
        return result;
    }

    // The JSON lines a run printed, one a row, before the command's own object.
    static std::vector<QJsonObject> RowLines(const Result& run) { return JsonRowLines(run.out); }

    // A row's screen as render composes it.
    PanelFrame Rendered(const std::string& design, const std::vector<std::string>& sets)
    {
        std::vector<std::string> words = {"render", "--design", design, "-o", Path("row.bin")};
        for (const std::string& set : sets) words.insert(words.end(), {"--set", set});
        const Result run = Cli(words, "");
        EXPECT_EQ(run.code, 0) << run.err;
        return ReadRawPanelFile(Path("row.bin")).frame;
    }

    // The CRC-8 a send announces for a screen: that of its wire layout.
    static int WireCrc(const PanelFrame& frame)
    {
        WireImage wire;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            wire[2 * i] = ExpandNibble(frame[i] >> 4);
            wire[2 * i + 1] = ExpandNibble(frame[i] & 0x0F);
        }
        return Crc8Of(wire.data(), wire.size());
    }

    Result Cli(const std::vector<std::string>& words, std::optional<std::string> useLink = {})
    {
        QProcess process;
        Start(process, words, useLink.value_or(link));
        return Finish(process);
    }

    // The simulator writes its picture a moment after the panel changes: the panel read
    // once it shows what is wanted, or as it was when the wait gave up.
    std::optional<PanelFrame> PanelWhere(const std::function<bool(const PanelFrame&)>& wanted,
                                         const std::string& file)
    {
        std::optional<PanelFrame> last;
        WaitFor([&] {
            last = FrameOfPicture(QImage(QString::fromStdString(file)));
            return last && wanted(*last);
        });
        return last;
    }
    std::optional<PanelFrame> PanelWhen(const PanelFrame& expected, const std::string& file)
    {
        return PanelWhere([&](const PanelFrame& f) { return Differing(f, expected) == 0; }, file);
    }

    // The glyphs the board has stored, as its state file says (written a moment after
    // they change).
    int GlyphsStored() const
    {
        SimMemory memory;
        if (!LoadSimState(memory, stateFile)) return 0;
        return static_cast<int>(
            std::count(memory.glyphLoaded.begin(), memory.glyphLoaded.end(), true));
    }

    // The board's log: every request it took, image it loaded and completion byte it sent.
    std::vector<std::string> BoardLog() const
    {
        std::vector<std::string> lines;
        std::ifstream in(boardLog);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Waits until the board's log has a line that begins with `begins`; its index, or -1.
    int WaitForLog(const std::string& begins, int timeoutMs = 20000) const
    {
        QElapsedTimer timer;
        timer.start();
        do {
            const std::vector<std::string> lines = BoardLog();
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].rfind(begins, 0) == 0) return static_cast<int>(i);
            QTest::qWait(5);
        } while (timer.elapsed() < timeoutMs);
        return -1;
    }

    Simulator sim;
    std::string panelFile;
    std::string stateFile;
    std::string boardLog;
    std::string link;

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CliEndToEnd, ALabelIsRenderedSentShownReadBackAndChecked)
{
    // Rendered without a board: a serial number as PDF417 and as text.
    Result run = Cli({"render", "-o", Path("label.bin"), "--pdf417", "SN 2026-000123", "--text",
                      "SN 2026-000123", "--at", "10,10"},
                     "");
    ASSERT_EQ(run.code, 0) << run.err;
    const PanelFrame label = ReadRawPanelFile(Path("label.bin")).frame;

    run = Cli({"--json", "send", Path("label.bin"), "--update", "global"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.json["crc"].toInt(), run.json["boardCrc"].toInt());
    const std::optional<PanelFrame> panel = PanelWhen(label, panelFile);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Differing(*panel, label), 0);

    // Stored in EEPROM page 1, display RAM cleared by page 2, then page 1 back.
    EXPECT_EQ(Cli({"ram2ee", "1"}).out, "RAM>EE Passed\n");
    EXPECT_EQ(Cli({"ee2ram", "2"}).code, 0);
    EXPECT_EQ(Cli({"ee2ram", "1"}).code, 0);

    run = Cli({"--json", "crc"});
    ASSERT_EQ(run.code, 0) << run.err;
    WireImage wire;
    for (std::size_t i = 0; i < label.size(); ++i) {
        wire[2 * i] = ExpandNibble(label[i] >> 4);
        wire[2 * i + 1] = ExpandNibble(label[i] & 0x0F);
    }
    EXPECT_EQ(run.json["crc"].toInt(), Crc8Of(wire.data(), wire.size()));

    run = Cli({"read", Path("back.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::optional<PanelFrame> back =
        FrameOfPicture(QImage(QString::fromStdString(Path("back.png"))));
    ASSERT_TRUE(back);
    EXPECT_EQ(Differing(*back, label), 0);
}

TEST_F(CliEndToEnd, IconsAndATextGoToTheBoard)
{
    // The icon: a 32 x 32 corner of a rendered screen, as the window saves a zoom segment.
    ASSERT_EQ(Cli({"render", "-o", Path("screen.zel"), "--fill-ellipse", "0,0,32,32"}, "").code, 0);
    Result run = Cli({"icon", "store", "5", Path("screen.zel"), "--at", "64,96"});
    // A full-screen document is no icon file.
    EXPECT_EQ(run.code, 2);
    QFile whole(QString::fromStdString(Path("screen.zel")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QByteArray document = whole.readAll();
    // The first 32 rows, 4 bytes of each: a 32 x 32 segment at 0, 0.
    QByteArray icon = document.left(10);
    icon[6] = 32;
    icon[7] = 0;
    icon[8] = 32;
    icon[9] = 0;
    for (int r = 0; r < 32; ++r) icon += document.mid(10 + r * 40, 4);
    QFile out(QString::fromStdString(Path("dot.zel")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(icon);
    out.close();

    run = Cli({"icon", "store", "5", Path("dot.zel"), "--at", "64,96"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "icon stored in slot 5 at 64, 96\n");
    run = Cli({"--json", "icon", "fetch", "5", Path("back.zel")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.json["x"].toInt(), 64);
    QFile back(QString::fromStdString(Path("back.zel")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll().mid(10), icon.mid(10));

    ASSERT_EQ(Cli({"clear"}).code, 0);
    ASSERT_EQ(Cli({"icon", "on", "5"}).code, 0);
    const std::optional<PanelFrame> panel =
        PanelWhere([](const PanelFrame& f) { return Black(f, 64 + 16, 96 + 16); }, panelFile);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Black(*panel, 64 + 16, 96 + 16)) << "the icon is on the panel";
    ASSERT_EQ(Cli({"icon", "off", "5"}).code, 0);

    run = Cli({"text", "20,200", "Lot 42"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "text drawn at 20, 200\n");
}

TEST_F(CliEndToEnd, CtrlCEndsAFontDownloadBetweenGlyphsAndASendAfterItsImage)
{
    QProcess font;
    Start(font, {"--json", "font"}, link);
    // Between glyphs: once the board has stored one, long before the 95th.
    ASSERT_TRUE(WaitFor([this] { return GlyphsStored() > 0; })) << "no glyph reached the board";
    ::kill(static_cast<pid_t>(font.processId()), SIGINT);
    Result run = Finish(font);
    EXPECT_EQ(run.code, 130);
    const int glyphs = run.json["glyphs"].toInt();
    EXPECT_GT(glyphs, 0);
    EXPECT_LT(glyphs, 95);
    EXPECT_NE(run.err.find("interrupted after " + std::to_string(glyphs) + " of 95 glyphs"),
              std::string::npos)
        << run.err;

    // The board is not left waiting for the rest of a packet: it answers at once.
    EXPECT_EQ(Cli({"ping"}).code, 0);

    ASSERT_EQ(Cli({"render", "-o", Path("label.bin"), "--qr", "interrupted"}, "").code, 0);
    QProcess send;
    Start(send, {"send", Path("label.bin"), "--update", "global"}, link);
    // Once it has the board's terminal open, the image (over a second and a half on the
    // wire) is under way.
    ASSERT_TRUE(WaitFor([&] { return HoldsOpen(send, link); })) << "the board was never reached";
    ::kill(static_cast<pid_t>(send.processId()), SIGINT);
    run = Finish(send);
    EXPECT_EQ(run.code, 130);
    EXPECT_NE(run.err.find("the image was sent whole"), std::string::npos) << run.err;
    // The whole image is in display RAM: read back, it is the label.
    run = Cli({"read", Path("back.bin")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadRawPanelFile(Path("back.bin")).frame, ReadRawPanelFile(Path("label.bin")).frame);
}

TEST_F(CliEndToEnd, ExitCodesFromABoardThatFailsADamagedFileAndNoBoard)
{
    // A board that does not answer pings.
    Simulator silent;
    const std::string silentLink =
        silent.Start(QString::fromStdString(Path("silent.png")),
                     {QStringLiteral("--fault"), QStringLiteral("0x50=no-reply")});
    ASSERT_FALSE(silentLink.empty());
    Result run = Cli({"ping"}, silentLink);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "quillon-cli: ping: Ping failed\n");

    QFile damaged(QString::fromStdString(Path("damaged.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x89PNG\r\n\x1a\n this is not the rest of a picture");
    damaged.close();
    run = Cli({"send", Path("damaged.png")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("damaged.png"), std::string::npos) << run.err;

    run = Cli({"ping"}, "tty:" + Path("no-such-terminal"));
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("the board cannot be found or opened"), std::string::npos) << run.err;
}

TEST_F(CliEndToEnd, TwoBoardsServedAtOnceByTwoProcesses)
{
    Simulator other;
    const std::string otherPanel = Path("other.png");
    const std::string otherLink = other.Start(QString::fromStdString(otherPanel));
    ASSERT_FALSE(otherLink.empty());
    ASSERT_EQ(Cli({"render", "-o", Path("a.bin"), "--qr", "board A"}, "").code, 0);
    ASSERT_EQ(Cli({"render", "-o", Path("b.bin"), "--itf", "0123456789"}, "").code, 0);

    QProcess a, b;
    Start(a, {"send", Path("a.bin"), "--update", "global"}, link);
    Start(b, {"send", Path("b.bin"), "--update", "global"}, otherLink);
    const Result ra = Finish(a);
    const Result rb = Finish(b);
    EXPECT_EQ(ra.code, 0) << ra.err;
    EXPECT_EQ(rb.code, 0) << rb.err;
    const PanelFrame expectedA = ReadRawPanelFile(Path("a.bin")).frame;
    const PanelFrame expectedB = ReadRawPanelFile(Path("b.bin")).frame;
    const std::optional<PanelFrame> panelA = PanelWhen(expectedA, panelFile);
    const std::optional<PanelFrame> panelB = PanelWhen(expectedB, otherPanel);
    ASSERT_TRUE(panelA && panelB);
    EXPECT_EQ(Differing(*panelA, expectedA), 0);
    EXPECT_EQ(Differing(*panelB, expectedB), 0);
}

TEST_F(CliEndToEnd, PicturesReadByTheProgramAsInTheProcess)
{
    // The program hides Qt's image plugins until a picture needs one, and makes its own GUI
    // application for an SVG's text: PNG, JPEG and SVG give the screens they give here.
    QImage photo(480, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 480; ++x)
            photo.setPixel(x, y, qRgb(x / 2, y * 255 / 300, (x + y) % 256));
    ASSERT_TRUE(photo.save(QString::fromStdString(Path("photo.png"))));
    ASSERT_TRUE(photo.save(QString::fromStdString(Path("photo.jpg")), "JPEG", 90));
    std::ofstream(Path("label.svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="240">)"
        << R"(<circle cx="60" cy="60" r="40"/><text x="10" y="200" font-size="48">SN 42</text>)"
        << "</svg>";
    for (const char* name : {"photo.png", "photo.jpg", "label.svg"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> words = {"--image", Path(name), "--dither", "atkinson",
                                                "--text",  "over",     "--at",     "250,5"};
        std::vector<std::string> program = {"render", "-o", Path("program.bin")};
        program.insert(program.end(), words.begin(), words.end());
        const Result run = Cli(program, "");
        ASSERT_EQ(run.code, 0) << run.err;

        std::vector<std::string> here = {"render", "-o", Path("here.bin")};
        here.insert(here.end(), words.begin(), words.end());
        std::ostringstream out, err;
        CliContext context(out, err);
        ASSERT_EQ(RunCli(here, context), 0) << err.str();
        EXPECT_EQ(Differing(ReadRawPanelFile(Path("program.bin")).frame,
                            ReadRawPanelFile(Path("here.bin")).frame),
                  0);
    }
}

TEST_F(CliEndToEnd, DamagedFilesAndASerialNumberThatCannotChooseSendNothing)
{
    ASSERT_EQ(Cli({"render", "-o", Path("label.zel"), "--qr", "damaged"}, "").code, 0);
    ASSERT_EQ(Cli({"render", "-o", Path("label.bin"), "--qr", "damaged"}, "").code, 0);
    // Cut half-way, as an interrupted copy leaves a file.
    QFile::resize(QString::fromStdString(Path("label.zel")), 10 + 120 * 40);
    QFile::resize(QString::fromStdString(Path("label.bin")), 2 + 9600);

    Result run = Cli({"send", Path("label.zel"), "--update", "global"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("label.zel: a damaged picture document: its header promises 240 rows "
                           "of 40 bytes, it holds 120 of them"),
              std::string::npos)
        << run.err;
    run = Cli({"send", Path("label.bin")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("label.bin: a damaged raw panel file"), std::string::npos) << run.err;
    // The board on this terminal is the only one it can be: a serial number would be a
    // check that is never made.
    run = Cli({"--serial", "VK0001", "clear"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("--serial"), std::string::npos) << run.err;

    // The board's log holds the ping that follows, and nothing before it.
    ASSERT_EQ(Cli({"ping"}).code, 0);
    ASSERT_EQ(WaitForLog("request F5 04 50"), 0);
    EXPECT_EQ(BoardLog().size(), 1u);
}

TEST_F(CliEndToEnd, TwoProgramsAtOneBoardTakeTurns)
{
    ASSERT_EQ(Cli({"render", "-o", Path("label.bin"), "--pdf417", "SN 2026-000124"}, "").code, 0);
    // The first program sends, checks the CRC and updates the panel: one command, the board
    // held throughout.
    QProcess first;
    Start(first, {"send", Path("label.bin"), "--update", "global"}, link);
    ASSERT_GE(WaitForLog("request F5 04 50"), 0) << "the send never began";

    // A second one at the same time: busy at once, nothing sent.
    Result second = Cli({"--json", "clear"});
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("quillon-cli: board busy"), std::string::npos) << second.err;
    EXPECT_EQ(second.json["status"].toString(), "Board busy");
    // A third waits for its turn.
    QProcess third;
    Start(third, {"--wait", "30", "clear"}, link);

    const Result sent = Finish(first);
    EXPECT_EQ(sent.code, 0) << sent.err;
    const Result cleared = Finish(third);
    EXPECT_EQ(cleared.code, 0) << cleared.err;
    EXPECT_EQ(cleared.out, "CLS pass.\n");

    // In the board's log the clear comes once, after the whole send: image, completion, CRC
    // request and update.
    const int clear = WaitForLog("request F5 04 40");
    ASSERT_GE(clear, 0);
    const std::vector<std::string> log = BoardLog();
    int update = -1, clears = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind("request F5 04 42", 0) == 0) update = static_cast<int>(i);
        if (log[i].rfind("request F5 04 40", 0) == 0) ++clears;
    }
    EXPECT_EQ(clears, 1);
    EXPECT_GT(clear, update);
    EXPECT_NE(std::find(log.begin(), log.end(), "image 19200 bytes"), log.end());
}

TEST_F(CliEndToEnd, SigtermAndSighupFinishTheImageUnderWayThenEnd)
{
    ASSERT_EQ(Cli({"render", "-o", Path("label.bin"), "--qr", "terminated"}, "").code, 0);
    struct Case
    {
        int signal;
        int code;
    };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGHUP, 129}}) {
        SCOPED_TRACE(c.signal);
        const std::size_t before = BoardLog().size();
        QProcess send;
        Start(send, {"send", Path("label.bin"), "--update", "global"}, link);
        // The load is announced: the image is on its way.
        int load = -1;
        QElapsedTimer timer;
        timer.start();
        while (load < 0 && timer.elapsed() < 20000) {
            const std::vector<std::string> log = BoardLog();
            for (std::size_t i = before; i < log.size(); ++i)
                if (log[i].rfind("request F5 05 52", 0) == 0) load = static_cast<int>(i);
            QTest::qWait(5);
        }
        ASSERT_GE(load, 0);
        ::kill(static_cast<pid_t>(send.processId()), c.signal);
        const Result run = Finish(send);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find("the image was sent whole"), std::string::npos) << run.err;

        // The whole image and its completion; then nothing more (no CRC request, no update).
        QTest::qWait(300);
        const std::vector<std::string> log = BoardLog();
        ASSERT_EQ(log.size(), static_cast<std::size_t>(load) + 3) << log.back();
        EXPECT_EQ(log[load + 1], "image 19200 bytes");
        EXPECT_EQ(log[load + 2], "completion 00");
        // The board is in step: it answers at once.
        EXPECT_EQ(Cli({"ping"}).code, 0);
    }
}

TEST_F(CliEndToEnd, AStandardOutputThatCannotBeWrittenGivesOne)
{
    // A full disk.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"ping"}, {"read", "-", "--format", "png"}}) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        Start(process, words, link);
        const Result run = Finish(process);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("quillon-cli: cannot write to standard output: No space left"),
                  std::string::npos)
            << run.err;
    }
    // A pipe whose reader is gone.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    QProcess process;
    const int writeEnd = ends[1];
    process.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    Start(process, {"ping"}, link);
    ::close(ends[1]);
    const Result run = Finish(process);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("quillon-cli: cannot write to standard output: Broken pipe"),
              std::string::npos)
        << run.err;
}

TEST_F(CliEndToEnd, QuietAlsoSilencesThePictureReadersOwnWarnings)
{
    // A PNG with a text chunk whose checksum is wrong: the PNG library warns and reads on.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    const QByteArray body("Comment\0made by hand", 20);
    QByteArray chunk;
    chunk.append(char(0)).append(char(0)).append(char(0)).append(char(body.size()));
    chunk.append("tEXt").append(body).append(QByteArray(4, '\0'));
    png.insert(8 + 25, chunk); // after the signature and the header chunk
    QFile file(QString::fromStdString(Path("noted.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();

    Result run = Cli({"render", "-o", Path("out.png"), "--image", Path("noted.png")}, "");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("libpng warning"), std::string::npos) << run.err;
    run = Cli({"--quiet", "render", "-o", Path("out.png"), "--image", Path("noted.png")}, "");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST_F(CliEndToEnd, OneSendServesTheRowsOfATableToTwoBoards)
{
    Simulator other;
    const std::string otherLog = Path("other.log");
    const std::string otherLink =
        other.Start(QString::fromStdString(Path("other.png")),
                    {QStringLiteral("--log"), QString::fromStdString(otherLog)});
    ASSERT_FALSE(otherLink.empty());
    const std::string design = Path("label.json");
    ASSERT_EQ(Cli({"render", "--save-design", design, "--rect", "2,2,317,237", "--text",
                   "Serial {serial}", "--at", "10,10", "--itf", "{code}", "--at", "10,120"},
                  "")
                  .code,
              0);
    std::ofstream(Path("rows.csv")) << "serial,code\n"
                                    << "SN-1,0123456789\n"
                                    << "SN-2,4455667788\n"
                                    << "SN-3,12AB\n" // no Interleaved 2 of 5 of letters
                                    << "SN-4,9988776655\n"
                                    << "SN-5,1357913579\n";

    const Result run = Cli({"--json", "--link", link, "--link", otherLink, "send", "--design",
                            design, "--csv", Path("rows.csv"), "--update", "global"},
                           "");
    EXPECT_EQ(run.code, 1) << run.err;
    const std::vector<QJsonObject> rows = RowLines(run);
    ASSERT_EQ(rows.size(), 5u) << run.out;
    const std::string serials[] = {"SN-1", "SN-2", "SN-3", "SN-4", "SN-5"};
    const std::string codes[] = {"0123456789", "4455667788", "12AB", "9988776655", "1357913579"};
    for (const QJsonObject& row : rows) {
        const int r = row["row"].toInt() - 1;
        SCOPED_TRACE(r + 1);
        ASSERT_GE(r, 0);
        // Dealt in turn: rows 1, 3 and 5 to the first board, 2 and 4 to the second.
        EXPECT_EQ(row["board"].toString().toStdString(), r % 2 == 0 ? link : otherLink);
        if (r == 2) {
            // The bad value fails its row alone, with its message; nothing of it is sent.
            EXPECT_FALSE(row["ok"].toBool());
            EXPECT_FALSE(row.contains("crc"));
            EXPECT_NE(row["errors"].toArray().first().toString().indexOf("item 3 (itf)"), -1)
                << QJsonDocument(row).toJson().toStdString();
            continue;
        }
        EXPECT_TRUE(row["ok"].toBool()) << QJsonDocument(row).toJson().toStdString();
        // The board took this row's screen: the CRC announced is that of its render, and the
        // board's RAM CRC matched it.
        const PanelFrame expected = Rendered(design, {"serial=" + serials[r], "code=" + codes[r]});
        EXPECT_EQ(row["crc"].toInt(), WireCrc(expected));
        EXPECT_EQ(row["boardCrc"].toInt(), WireCrc(expected));
    }
    // The command's own object follows the rows.
    const QJsonObject summary =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1)))
            .object();
    EXPECT_EQ(summary["sent"].toInt(), 4) << run.out;
    EXPECT_EQ(summary["failed"].toInt(), 1);

    // Each board's display RAM holds the last row dealt to it.
    const struct
    {
        std::string link;
        int row;
    } last[] = {{link, 4}, {otherLink, 3}};
    for (const auto& board : last) {
        ASSERT_EQ(Cli({"read", Path("back.bin")}, board.link).code, 0);
        EXPECT_EQ(Differing(ReadRawPanelFile(Path("back.bin")).frame,
                            Rendered(design,
                                     {"serial=" + serials[board.row], "code=" + codes[board.row]})),
                  0)
            << board.link;
    }

    // A table without a column the design needs: refused before anything is sent.
    std::ofstream(Path("short.csv")) << "serial\nSN-6\nSN-7\n";
    const std::size_t before = BoardLog().size();
    const Result refused = Cli({"--link", link, "--link", otherLink, "send", "--design", design,
                                "--csv", Path("short.csv")},
                               "");
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("short.csv: no column for the variable {code}"), std::string::npos)
        << refused.err;
    QTest::qWait(300);
    EXPECT_EQ(BoardLog().size(), before);
}

TEST_F(CliEndToEnd, ABoardUnpluggedHalfWayFailsItsOwnRowsOnly)
{
    Simulator other;
    const std::string otherLog = Path("other.log");
    const std::string otherLink =
        other.Start(QString::fromStdString(Path("other.png")),
                    {QStringLiteral("--log"), QString::fromStdString(otherLog)});
    ASSERT_FALSE(otherLink.empty());
    const std::string design = Path("label.json");
    ASSERT_EQ(Cli({"render", "--save-design", design, "--qr", "{serial}"}, "").code, 0);
    std::ofstream rows(Path("rows.csv"));
    rows << "serial\n";
    for (int i = 1; i <= 6; ++i) rows << "SN-" << i << '\n';
    rows.close();

    QProcess send;
    Start(send,
          {"--json", "--link", link, "--link", otherLink, "send", "--design", design, "--csv",
           Path("rows.csv")},
          "");
    // Once the second board has taken its first image, its cable is pulled.
    QElapsedTimer timer;
    timer.start();
    bool loaded = false;
    while (!loaded && timer.elapsed() < 20000) {
        std::ifstream in(otherLog);
        for (std::string line; std::getline(in, line);) loaded |= line == "image 19200 bytes";
        QTest::qWait(5);
    }
    ASSERT_TRUE(loaded) << "the second board never took an image";
    other.Kill();
    const Result run = Finish(send);
    EXPECT_EQ(run.code, 1) << run.err;
    int firstOk = 0, secondFailed = 0;
    for (const QJsonObject& row : RowLines(run)) {
        if (row["board"].toString().toStdString() == link) {
            EXPECT_TRUE(row["ok"].toBool()) << QJsonDocument(row).toJson().toStdString();
            firstOk += row["ok"].toBool();
        } else if (!row["ok"].toBool()) {
            ++secondFailed;
            EXPECT_FALSE(row["errors"].toArray().isEmpty());
        }
    }
    EXPECT_EQ(firstOk, 3) << run.out;
    EXPECT_GE(secondFailed, 1) << run.out;
}

// The picture module lies where the program's own file says, never where the current folder
// or the environment says; a missing or damaged one is an error naming it, and the commands
// without pictures do not need it.
TEST(CliPictureModule, FoundBesideTheProgramAndNamedWhenItCannotBeOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("bin/quillon-cli"));
    const QFileInfo built(QStringLiteral(QUILLON_CLI_MODULE));
    // The module's place relative to the program, as in the build tree.
    const QString relative = QDir(QFileInfo(QStringLiteral(QUILLON_CLI)).absolutePath())
                                 .relativeFilePath(built.absoluteFilePath());
    const QString module = QDir::cleanPath(dir.filePath(QStringLiteral("bin/") + relative));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(module).absolutePath()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_CLI), program));
    const QString out = dir.filePath(QStringLiteral("label.png"));

    const auto run = [&](const QStringList& args) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // Neither a module in the current folder nor one on the library path is taken.
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), built.absolutePath());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(built.absolutePath());
        process.start(program, args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return Result{process.exitCode(),
                      process.readAllStandardOutput().toStdString(),
                      process.readAllStandardError().toStdString(),
                      {}};
    };
    const QStringList render{QStringLiteral("render"), QStringLiteral("-o"), out,
                             QStringLiteral("--qr"), QStringLiteral("SN-1")};

    Result result = run({QStringLiteral("--version")});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "quillon-cli 0.1.0\n");
    result = run(render);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err,
              "quillon-cli: the picture module cannot be opened: " + module.toStdString() +
                  ": cannot open shared object file: No such file or directory\n");
    EXPECT_FALSE(QFile::exists(out));

    QFile damaged(module);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a library\n");
    damaged.close();
    result = run(render);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("quillon-cli: the picture module cannot be opened: " +
                              module.toStdString()),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(QFile::exists(out));

    ASSERT_TRUE(QFile::remove(module));
    ASSERT_TRUE(QFile::copy(built.absoluteFilePath(), module));
    result = run(render);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(QFile::exists(out));
}
