// The window works with the prompts, settings, board link and clock it is given, and only
// while it lives.
#include "board/BoardLink.h"
#include "boardsim/SimBoard.h"
#include "boardsim/SimLink.h"
#include "platform/clock/VirtualClock.h"
#include "platform/link/LinkSelect.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/ScopedEnv.h"
#include "window/shell/CQuillonDlg.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DialogServices, TheGivenLinkClockAndPromptsServeTheBoardCommands)
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    SettingsStore settings(dir.filePath("quillon.ini").toStdString());
    SimBoard board;
    VirtualClock clock;
    bool boardThere = true;
    DialogServices services;
    services.prompts = &prompts;
    services.settings = &settings;
    services.link = [&](const std::string& description) -> std::unique_ptr<LinkDevice> {
        EXPECT_EQ(description, "VOLKRIN");
        return boardThere ? OpenSimLink(board) : nullptr;
    };
    services.clock = &clock;
    Clock* before = &CurrentClock();
    {
        CQuillonDlg dlg(services);
        EXPECT_EQ(&CurrentClock(), &clock);

        dlg.Display().OnClickedButtonPingTarget();
        EXPECT_EQ(dlg.Boxes().status, "v1.2.0");
        EXPECT_TRUE(prompts.AskedSoFar().empty());
        EXPECT_EQ(dlg.GetBoardLink().OpenHandleCount(), 0);

        // A board that is not there is reported in the window's own message boxes.
        boardThere = false;
        dlg.Display().OnClickedButtonPingTarget();
        EXPECT_EQ(prompts.MessagesSoFar(),
                  (std::vector<std::string>{"Error: Could not open port.", "Open failed."}));
    }
    EXPECT_EQ(&CurrentClock(), before);
    // Without the window its link is no longer chosen: a link object of its own opens what
    // its own choice names.
    boardThere = true;
    LinkContext other;
    other.SetChoice("tty:/dev/quillon-no-such-board");
    BoardLink link(other);
    EXPECT_EQ(link.OpenPort(), 1);
    EXPECT_EQ(prompts.MessagesSoFar().size(), 2u);
}

TEST(DialogServices, TheLinkSettingComesFromTheGivenStore)
{
    const ScopedEnv noLink("QUILLON_LINK", std::nullopt); // it would decide first
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    SettingsStore settings(dir.filePath("quillon.ini").toStdString());
    settings.WriteProfileString("Link", "Device", "tty:/dev/ttyQUILLON");
    DialogServices services;
    services.prompts = &prompts;
    services.settings = &settings;
    {
        CQuillonDlg dlg(services);
        EXPECT_EQ(dlg.GetBoardLink().ChoiceText(), "tty:/dev/ttyQUILLON");
    }
    EXPECT_EQ(LinkContext().ChoiceText(), "auto");
}
