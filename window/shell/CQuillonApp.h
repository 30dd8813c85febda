#pragma once
// The application: prepares the settings store and runs the main window until it closes.
#include <memory>
#include <string>

class Prompts;
class SettingsStore;
class CQuillonDlg;

class CQuillonApp
{
public:
    // The user's own settings store and the program's windows for prompts.
    CQuillonApp();
    // The given prompts and settings (tests).
    CQuillonApp(Prompts& prompts, SettingsStore& settings);
    ~CQuillonApp();
    CQuillonApp(const CQuillonApp&) = delete;
    CQuillonApp& operator=(const CQuillonApp&) = delete;

    // Start-up: writes the default icon layout when it is missing, then runs the main
    // window until it is closed. Always false: there is nothing to run after the window.
    bool InitInstance();

    // Writes the twenty default positions when "Icon 1 Position" is missing or empty;
    // otherwise writes nothing. Write failures are ignored (the next start tries again).
    static void EnsureIconLayout(SettingsStore& settings);

    // The main window while it runs, else null.
    CQuillonDlg* m_pMainWnd = nullptr;

private:
    std::unique_ptr<Prompts> m_ownPrompts;
    std::unique_ptr<SettingsStore> m_ownSettings;
    Prompts* m_prompts;
    SettingsStore* m_settings;
};
