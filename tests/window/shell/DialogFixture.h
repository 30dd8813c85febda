#pragma once
// A main window on the offscreen platform with scripted prompts and settings in a
// temporary file; it records the commands and mouse events it dispatches.
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/ShownWindow.h"
#include "window/shell/CQuillonDlg.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

class RecordingDlg : public CQuillonDlg
{
public:
    using CQuillonDlg::CQuillonDlg;

    void OnCommand(int id, int code = BN_CLICKED) override
    {
        commands.emplace_back(id, code);
        CQuillonDlg::OnCommand(id, code);
    }
    void ClientMouse(const MouseInput& input) override
    {
        mouse.push_back(input);
        CQuillonDlg::ClientMouse(input);
    }
    int Count(int id, int code = BN_CLICKED) const
    {
        int n = 0;
        for (const auto& c : commands) n += c.first == id && c.second == code;
        return n;
    }

    std::vector<std::pair<int, int>> commands;
    std::vector<MouseInput> mouse;
};

class DialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        settings = std::make_unique<SettingsStore>(m_dir.filePath("quillon.ini").toStdString());
        dlg = std::make_unique<RecordingDlg>(Services());
        ASSERT_NO_FATAL_FAILURE(CreateAndShow(*dlg));
        dlg->commands.clear();
    }

    // The fixture's prompts and settings, for the window and for another window made after it.
    DialogServices Services()
    {
        DialogServices services;
        services.prompts = &prompts;
        services.settings = settings.get();
        return services;
    }

    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(dlg->GetDlgItem(id)); }

    // Puts text into an edit box as a program would (no typing).
    void SetText(int id, const char* text) const { Edit(id)->setText(QString::fromUtf8(text)); }

    ScriptedPrompts prompts;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<RecordingDlg> dlg;

private:
    QTemporaryDir m_dir;
};
