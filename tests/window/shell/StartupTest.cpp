// Start-up: the default icon layout is written once, and the main window runs until it is
// closed.
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "segments/IconSlots.h"
#include "window/shell/CQuillonApp.h"
#include "window/shell/CQuillonDlg.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets its own temporary folder, so the settings file starts empty and no layout carries
// over between tests.
class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        settings = std::make_unique<SettingsStore>(Path());
    }
    std::string Path() const { return m_dir.filePath("quillon.ini").toStdString(); }
    // Reads one icon cell from the Eink section; the "<missing>" default tells an absent key apart
    // from one holding an empty string.
    std::string Cell(int n) const
    {
        return settings->GetProfileString("Eink", "Icon " + std::to_string(n) + " Position",
                                          "<missing>");
    }

    std::unique_ptr<SettingsStore> settings;

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Startup, FirstStartWritesTheTwentyDefaultCells)
{
    CQuillonApp::EnsureIconLayout(*settings);
    // A sample of the defaults: cells 1 to 10 step 32 across the top row at y 0 (cell 5 is at 4 ×
    // 32 = 128), and cells 11 to 20 repeat that at y 208.
    const std::pair<int, const char*> spots[] = {{1, "0, 0"},      {2, "32, 0"},    {5, "128, 0"},
                                                 {10, "288, 0"},   {11, "0, 208"},  {12, "32, 208"},
                                                 {16, "160, 208"}, {20, "288, 208"}};
    for (const auto& [n, text] : spots) EXPECT_EQ(Cell(n), text) << n;
    // They are in the store itself, for the next start.
    SettingsStore reopened(Path());
    // A second store on the same file shows the cells were written out, not only held in memory.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(reopened.GetProfileString("Eink", IconPositionValueName(n)),
                  DefaultIconPosition(n));
    // Only twenty cells are written.
    EXPECT_EQ(Cell(21), "<missing>");
}

TEST_F(Startup, APresentFirstCellLeavesTheLayoutAlone)
{
    settings->WriteProfileString("Eink", "Icon 1 Position", "5, 5");
    settings->WriteProfileString("Eink", "Icon 2 Position", "1, 1");
    CQuillonApp::EnsureIconLayout(*settings);
    EXPECT_EQ(Cell(1), "5, 5");
    EXPECT_EQ(Cell(2), "1, 1");
    // Cell 3 still being absent shows nothing was filled in around the cells already there.
    EXPECT_EQ(Cell(3), "<missing>");
}

TEST_F(Startup, AnEmptyFirstCellRewritesTheWholeLayout)
{
    settings->WriteProfileString("Eink", "Icon 1 Position", "");
    settings->WriteProfileString("Eink", "Icon 2 Position", "99, 99");
    // An empty first cell counts as no layout, so even the non-empty cell 2 is overwritten.
    CQuillonApp::EnsureIconLayout(*settings);
    EXPECT_EQ(Cell(1), "0, 0");
    EXPECT_EQ(Cell(2), "32, 0");
    EXPECT_EQ(Cell(20), "288, 208");
}

TEST_F(Startup, RunsTheMainWindowUntilItIsClosed)
{
    ScriptedPrompts prompts;
    CQuillonApp app(prompts, *settings);
    std::string caption;
    bool wasMainWindow = false;
    // InitInstance blocks in the window's modal loop; this zero-delay timer runs inside that loop,
    // checks the window and closes it so the call can return.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CQuillonDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        wasMainWindow = dlg == app.m_pMainWnd;
        caption = dlg->GetWindowText();
        dlg->close();
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(wasMainWindow);
    EXPECT_EQ(caption, "Zelmont E-Ink Demo ");
    // The main window pointer is cleared once the window has closed.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // Start-up also wrote the layout into the given store.
    EXPECT_EQ(Cell(11), "0, 208");
}
