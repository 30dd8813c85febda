#pragma once
// quillon-cli run in the test's process: a simulated board behind the link on a virtual
// clock, settings in a file of the test's own, the output caught and --json parsed.
#include "board/BoardTestSupport.h"
#include "cli/CliMain.h"
#include "cli/Interrupt.h"
#include "drawing/ZelFile.h"
#include "panel/RawPanelFile.h"
#include "platform/link/LinkSelect.h"
#include "platform/settings/SettingsFileReader.h"
#include "platform/settings/SettingsStore.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline void SetBlack(PanelFrame& frame, int x, int y)
{
    frame[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
        static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
}

inline bool IsBlack(const PanelFrame& frame, int x, int y)
{
    return !((frame[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] >> (7 - x % 8)) & 1);
}

inline PanelFrame WhiteScreen()
{
    PanelFrame frame;
    frame.fill(0xFF);
    return frame;
}

// A screen with a few shapes, different in every row and column.
inline PanelFrame PatternScreen()
{
    PanelFrame frame = WhiteScreen();
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if ((x * 7 + y * 3) % 11 == 0 || (x > 40 && x < 90 && y > 30 && y < 70))
                SetBlack(frame, x, y);
    return frame;
}

// The screen a file written by the command line holds, read back with the program's own
// readers and Qt's (a document must be a whole screen).
inline PanelFrame ScreenOfFile(const std::string& path)
{
    PanelFrame frame = WhiteScreen();
    const std::string ext = path.substr(path.rfind('.'));
    if (ext == ".bin") return ReadRawPanelFile(path).frame;
    if (ext == ".zel") {
        const ZelDocument document = ReadZelFile(path);
        EXPECT_EQ(document.status, LoadStatus::Loaded) << path;
        EXPECT_EQ(document.header.left, 0);
        EXPECT_EQ(document.header.top, 0);
        PlaceZelRows(document, frame);
        return frame;
    }
    const QImage image(QString::fromStdString(path));
    EXPECT_EQ(image.size(), QSize(320, 240)) << path;
    for (int y = 0; y < image.height() && y < 240; ++y)
        for (int x = 0; x < image.width() && x < 320; ++x)
            if (qGray(image.pixel(x, y)) < 128) SetBlack(frame, x, y);
    return frame;
}

struct CliRun
{
    int code = -1;
    std::string out;
    std::string err;
    QJsonObject json; // the object printed with --json (the last line)
};

class CliTest : public SimBoardTest
{
protected:
    void SetUp() override
    {
        SetInterrupted(false);
        ASSERT_TRUE(m_dir.isValid());
        settings = std::make_unique<SettingsStore>(Path("quillon.ini"));
        // The command line reads what the window's store wrote as the program reads it.
        settingsRead = std::make_unique<SettingsFileReader>(Path("quillon.ini"));
        // Every link the command line opens is counted on its way to the board.
        boardLink.SetOverride(
            [this](const std::string& description) -> std::unique_ptr<LinkDevice> {
                ++linkOpens;
                if (description != "VOLKRIN") return nullptr;
                return OpenSimLink(board);
            });
    }
    void TearDown() override
    {
        SetInterrupted(false);
        SimBoardTest::TearDown();
    }

    CliRun Cli(const std::vector<std::string>& words)
    {
        std::ostringstream caught, err;
        std::ostream failing(output);
        std::ostream& out = output ? failing : caught;
        std::istringstream in(input);
        CliContext context(out, err);
        context.in = &in;
        context.settings = settingsRead.get();
        context.listBoards = [this] { return attached; };
        context.link = &boardLink;
        context.errIsTerminal = errIsTerminal;
        CliRun run;
        run.code = RunCli(words, context);
        run.out = caught.str();
        run.err = err.str();
        for (const std::string& w : words) {
            if (w != "--json") continue;
            // The command's object is the last line (a batch prints one a row before it).
            std::string last = run.out;
            const std::size_t end = last.find_last_not_of('\n');
            const std::size_t start = last.rfind('\n', end);
            if (start != std::string::npos && end != std::string::npos)
                last = last.substr(start + 1);
            QJsonParseError error;
            const QJsonDocument document =
                QJsonDocument::fromJson(QByteArray::fromStdString(last), &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
            EXPECT_TRUE(document.isObject()) << run.out;
            run.json = document.object();
            break;
        }
        return run;
    }

    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }

    void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // What display RAM holds, as a frame.
    PanelFrame RamScreen() const
    {
        PanelFrame frame;
        ConvertWireToFrame(board.Memory().ram.data(), frame.data(), frame.size());
        return frame;
    }

    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SettingsFileReader> settingsRead;
    std::vector<AttachedBoard> attached;
    bool errIsTerminal = false;       // standard error as a terminal: progress bars drawn
    std::string input;                // standard input of the runs
    std::streambuf* output = nullptr; // standard output (null: caught in CliRun::out)
    int linkOpens = 0;

private:
    QTemporaryDir m_dir;
};
