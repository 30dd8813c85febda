// The board held by another program (here flock(1), holding the board's terminal as
// quillon-cli does while it sends): each board button shows "Board busy" in the status box
// its command writes its result to, raises no message box and sends nothing; once the other
// program lets go, the same button reaches the board. Real time, on a pseudo-terminal served
// by the simulated board.
#include "boardsim/ServedSimBoard.h"
#include "platform/link/Ftd2xx.h"
#include "platform/link/SerialDevice.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "support/ShownWindow.h"
#include "window/shell/CQuillonDlg.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace {

class BoardBusy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(served.Ok());
        settings = std::make_unique<SettingsStore>(m_dir.filePath("quillon.ini").toStdString());
        DialogServices services;
        services.prompts = &prompts;
        services.settings = settings.get();
        const std::string path = served.Path();
        services.link = [this,
                         path](const std::string& description) -> std::unique_ptr<LinkDevice> {
            if (description != "VOLKRIN") return nullptr;
            return OpenSerialDevice(path, dlg->GetBoardLink().Locks());
        };
        dlg = std::make_unique<CQuillonDlg>(services);
        ASSERT_NO_FATAL_FAILURE(CreateAndShow(*dlg));
    }

    void TearDown() override
    {
        if (dlg) {
            EXPECT_EQ(dlg->GetBoardLink().OpenHandleCount(), 0);
        }
        if (m_holder.state() != QProcess::NotRunning) {
            m_holder.kill();
            m_holder.waitForFinished(5000);
        }
    }

    // Another program takes the board's terminal and keeps it until LetGo.
    void HoldElsewhere()
    {
        const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
        ASSERT_FALSE(flock.isEmpty()) << "flock(1) is part of util-linux";
        m_holder.setProgram(flock);
        // Held until its standard input closes; the shell it runs does not inherit the lock.
        m_holder.setArguments({QStringLiteral("--exclusive"), QStringLiteral("--close"),
                               QString::fromStdString(served.Path()), QStringLiteral("sh"),
                               QStringLiteral("-c"), QStringLiteral("echo held; read line")});
        m_holder.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_holder.start();
        ASSERT_TRUE(m_holder.waitForStarted(10000));
        QElapsedTimer timer;
        timer.start();
        while (!m_holder.canReadLine() && timer.elapsed() < 10000) m_holder.waitForReadyRead(100);
        ASSERT_EQ(m_holder.readLine().trimmed(), "held");
    }
    void LetGo()
    {
        m_holder.closeWriteChannel();
        ASSERT_TRUE(m_holder.waitForFinished(5000));
    }

    void Click(int id) const
    {
        auto* button = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    std::string Text(int id) const { return dlg->GetDlgItemText(id); }

    ServedSimBoard served;
    ScriptedPrompts prompts;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<CQuillonDlg> dlg;

private:
    QTemporaryDir m_dir;
    QProcess m_holder;
};

} // namespace

TEST_F(BoardBusy, EachButtonShowsBoardBusyInItsOwnBoxAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(HoldElsewhere());
    struct Case
    {
        int button;
        int box; // where the command writes its result
    };
    const Case cases[] = {
        {IDC_BUTTON_PING_TARGET, IDC_EDIT_STATUS},
        {IDC_BUTTON_CLEAR_DISPLAY, IDC_EDIT_CLEAR_STATUS},
        {IDC_BUTTON_GLOBAL_UPDATE, IDC_EDIT_GLOBAL_UPDATE_STATUS},
        {IDC_BUTTON_LOCAL_UPDATE, IDC_EDIT_LOCAL_UPDATE_STATUS},
        {IDC_BUTTON_EE_TO_RAM, IDC_EDIT_PAGE_STATUS},
        {IDC_BUTTON_RAM_TO_EE, IDC_EDIT_PAGE_STATUS},
        {IDC_BUTTON_WRITE_VCOM, IDC_EDIT_VCOM_STATUS},
        {IDC_BUTTON_READ_PMIC_REG, IDC_EDIT_STATUS},
        {IDC_BUTTON_WRITE_FONT, IDC_EDIT_FONT_STATUS},
        {IDC_BUTTON_SEND_DISPLAY, IDC_EDIT_STATUS},
        {IDC_BUTTON_SHOW_TARGET_IMAGE, IDC_EDIT_STATUS},
        {IDC_BUTTON_REQUEST_RAM_CRC, IDC_EDIT_RAM_CRC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_EQ(Text(c.box), "Board busy");
    }
    EXPECT_TRUE(prompts.AskedSoFar().empty()) << prompts.AskedSoFar().front().text;
    // Nothing reached the board (the serving thread is idle: nothing was written to it).
    EXPECT_TRUE(served.Board().Requests().empty());

    ASSERT_NO_FATAL_FAILURE(LetGo());
    Click(IDC_BUTTON_PING_TARGET);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "v1.2.0");
}
