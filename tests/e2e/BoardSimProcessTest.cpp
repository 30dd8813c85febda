// End to end, in real time (several seconds): quillon-board-sim runs as a process of its own
// on a pseudo-terminal, and the main window reaches it the way the program does, through
// QUILLON_LINK=tty:PATH and the serial driver. The window is driven only through its
// widgets: figures drawn with the mouse, a QR symbol and a text placed and committed, then
// "Send Display to Target", "Global Update" and "Show Target Image".
#include "board/Crc8.h"
#include "panel/PanelFormats.h"
#include "platform/link/Ftd2xx.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "support/PanelPictures.h"
#include "support/ScopedEnv.h"
#include "support/ShownWindow.h"
#include "window/shell/CQuillonDlg.h"
#include "window/shell/CanvasWidget.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <vector>

namespace {

// The simulator process; whatever happens to the test, it does not outlive it.
class SimulatorProcess
{
public:
    ~SimulatorProcess()
    {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Starts it and returns the link it prints, e.g. "tty:/dev/pts/3"; empty on failure.
    std::string Start(const QStringList& arguments)
    {
        m_process.setProgram(QStringLiteral(QUILLON_BOARD_SIM));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // Also when the test itself dies (a crash, a sanitizer's abort).
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start();
        if (!m_process.waitForStarted(10000)) return {};
        return NextLink(20000);
    }

    // The next link it prints (it prints one each time the board is plugged in); empty when
    // none comes in time.
    std::string NextLink(int timeoutMs)
    {
        const QByteArray prefix = "QUILLON_LINK=";
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith(prefix)) return line.mid(prefix.size()).toStdString();
            }
            if (m_process.state() == QProcess::NotRunning) return {};
            m_process.waitForReadyRead(100);
        }
        return {};
    }

    QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

// The window's canvas area, each pixel the nearer of black and white.
PanelFrame Shown(CQuillonDlg& dlg)
{
    PanelFrame frame{};
    dlg.WindowSurface().GetMonoDIBits(0, kPanelHeight, frame.data());
    return frame;
}

int Ink(const PanelFrame& f, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += Black(f, x, y);
    return n;
}

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        panelFile = m_dir.filePath(QStringLiteral("panel.png"));
        link = sim.Start(Arguments());
        ASSERT_EQ(link.rfind("tty:", 0), 0u)
            << "no link from the simulator: " << link << " " << sim.Errors().toStdString();
        env = std::make_unique<ScopedEnv>("QUILLON_LINK", link);
        settings = std::make_unique<SettingsStore>(m_dir.filePath("quillon.ini").toStdString());

        // Real clock, the link as the program chooses it; only the prompts are scripted.
        DialogServices services;
        services.prompts = &prompts;
        services.settings = settings.get();
        dlg = std::make_unique<CQuillonDlg>(services);
        ASSERT_NO_FATAL_FAILURE(CreateAndShow(*dlg));
    }

    void TearDown() override
    {
        if (dlg) {
            EXPECT_EQ(dlg->GetBoardLink().OpenHandleCount(), 0) << "the link was left open";
        }
        dlg.reset();
    }

    virtual QStringList Arguments() const { return {QStringLiteral("--panel"), panelFile}; }
    QString InDir(const QString& name) const { return m_dir.filePath(name); }

    void Click(int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void Drag(QPoint from, QPoint to)
    {
        QWidget* canvas = dlg->Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Replaces the text of a box by typing, as the user does.
    void Type(int id, const char* text)
    {
        auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(id));
        ASSERT_NE(edit, nullptr) << id;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    std::string Text(int id) const { return dlg->GetDlgItemText(id); }

    // The simulator writes its picture a moment after the panel changes.
    std::optional<PanelFrame> PanelPictureWhen(const PanelFrame& expected)
    {
        std::optional<PanelFrame> last;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            QImage image(panelFile);
            if (!image.isNull()) {
                last = FrameOfPicture(image);
                if (last && Differing(*last, expected) == 0) return last;
            }
            QTest::qWait(50);
        }
        return last;
    }

    SimulatorProcess sim;
    QString panelFile;
    std::string link;
    std::unique_ptr<ScopedEnv> env;
    ScriptedPrompts prompts;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<CQuillonDlg> dlg;

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(EndToEnd, DrawnScreenGoesToTheBoardShowsOnThePanelAndReadsBackTheSame)
{
    // Figures drawn with the mouse.
    Click(IDC_BUTTON_DRAW_OPEN_RECT);
    Drag({10, 10}, {120, 70});
    Click(IDC_BUTTON_DRAW_FILLED_ELLIPSE);
    Drag({200, 20}, {300, 90});
    Click(IDC_BUTTON_DRAW_LINE);
    Drag({10, 230}, {310, 150});

    // A QR symbol placed and committed, then a text.
    Click(IDC_RADIO_QRCODE);
    Type(IDC_EDIT_BARCODE_TEXT, "QUILLON E2E");
    Type(IDC_EDIT_COORDS, "20, 90");
    Click(IDC_BUTTON_COMMIT);
    Click(IDC_RADIO_TEXT);
    Type(IDC_EDIT_BARCODE_TEXT, "PANEL 42");
    Type(IDC_EDIT_COORDS, "160, 120");
    Click(IDC_BUTTON_COMMIT);

    const PanelFrame sent = Shown(*dlg);
    // Every part of the screen made it onto the canvas.
    EXPECT_GT(Ink(sent, 10, 10, 121, 11), 100) << "rectangle";
    EXPECT_GT(Ink(sent, 240, 45, 260, 65), 300) << "filled ellipse";
    EXPECT_GT(Ink(sent, 20, 90, 140, 150), 1000) << "QR symbol";
    EXPECT_GT(Ink(sent, 160, 120, 320, 150), 50) << "text";

    Click(IDC_BUTTON_SEND_DISPLAY);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "              ") << "the send did not succeed";
    Click(IDC_BUTTON_GLOBAL_UPDATE);
    EXPECT_EQ(Text(IDC_EDIT_GLOBAL_UPDATE_STATUS), "Display pass.");

    // The panel shows what was sent.
    const std::optional<PanelFrame> panel = PanelPictureWhen(sent);
    ASSERT_TRUE(panel) << "no panel picture";
    EXPECT_EQ(Differing(*panel, sent), 0);

    Click(IDC_BUTTON_SHOW_TARGET_IMAGE);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "") << "the read-back did not succeed";
    const PanelFrame readBack = Shown(*dlg);
    EXPECT_EQ(Differing(readBack, sent), 0);

    // The board's RAM CRC is that of the image sent, and the window found them equal: no
    // "GUI = .., Target = .." box.
    WireImage wire;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        wire[2 * i] = ExpandNibble(sent[i] >> 4);
        wire[2 * i + 1] = ExpandNibble(sent[i] & 0x0F);
    }
    char crc[8];
    std::snprintf(crc, sizeof crc, "0x%X", Crc8Of(wire.data(), wire.size()));
    EXPECT_EQ(Text(IDC_EDIT_RAM_CRC), crc);
    EXPECT_TRUE(prompts.MessagesSoFar().empty())
        << "first message: " << prompts.MessagesSoFar().front();
}

namespace {

// The board goes away on a clear request and comes back a second later, at a fixed path.
class UnplugEndToEnd : public EndToEnd
{
protected:
    QStringList Arguments() const override
    {
        return {QStringLiteral("--fault"),        QStringLiteral("0x40=link-gone"),
                QStringLiteral("--replug-after"), QStringLiteral("1"),
                QStringLiteral("--link"),         InDir(QStringLiteral("board"))};
    }
};

} // namespace

TEST_F(UnplugEndToEnd, AnUnpluggedBoardIsGoneUntilItComesBackAtTheSamePath)
{
    ASSERT_EQ(link, "tty:" + InDir(QStringLiteral("board")).toStdString());
    Click(IDC_BUTTON_PING_TARGET);
    ASSERT_EQ(Text(IDC_EDIT_STATUS), "v1.2.0");

    Click(IDC_BUTTON_CLEAR_DISPLAY);
    EXPECT_EQ(Text(IDC_EDIT_CLEAR_STATUS), "CLS request failed");
    // Gone as a board that was pulled out: it cannot even be opened.
    Click(IDC_BUTTON_PING_TARGET);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "Fail");
    EXPECT_EQ(prompts.MessagesSoFar(),
              (std::vector<std::string>{"Error: Could not open port.", "Open failed."}));

    // Plugged back after its second, where the user's QUILLON_LINK still points.
    EXPECT_EQ(sim.NextLink(10000), link);
    prompts.Clear();
    Click(IDC_BUTTON_PING_TARGET);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "v1.2.0");
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
}
