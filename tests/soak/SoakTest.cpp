// A long random run of the main window: one window on the offscreen platform with the
// simulated board behind its link on a virtual clock, driven through its widgets by a
// seeded random user. After every action the window must still be there and its screen
// count must match the history it holds. QUILLON_SOAK_SEED and QUILLON_SOAK_ACTIONS choose
// the run; the seed is printed so that a failure can be replayed. The run then shows what it
// covered: every kind of action ran (in a run of the default length or longer), the history
// filled all its slots (at the default seed), and the clicks and keys that found their
// control missing, hidden or disabled are counted; a control missing from the window fails
// the run, as its actions tested nothing.
#include "soak/SoakDriver.h"

#include "boardsim/SimBoard.h"
#include "boardsim/SimLink.h"
#include "platform/clock/VirtualClock.h"
#include "platform/link/Ftd2xx.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "segments/IconSlots.h"
#include "support/ShownWindow.h"
#include "window/shell/CQuillonApp.h"
#include "window/shell/CQuillonDlg.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr long kDefaultActions = 1500;
// The actions printed before a failure, to see how the window got there.
constexpr std::size_t kRecentActions = 25;

// The variable's number, the fallback when it is not set, nothing when it is not a number.
std::optional<std::uint64_t> EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (errno != 0 || *end != '\0' || *text == '-') return std::nullopt;
    return value;
}

// The window's history against what it shows: the count shown is the count held, every
// screen with its pixels.
std::string HistoryBroken(const CQuillonDlg& dlg)
{
    const int count = dlg.Screens().Count();
    if (count < 1 || count > History::kCapacity)
        return "the screen count is " + std::to_string(count);
    for (int i = 0; i < count; ++i)
        if (!dlg.Screens().m_history.At(i).pixels.HasValue())
            return "screen " + std::to_string(i) + " has no pixels";
    if (dlg.GetDlgItemText(IDC_STATIC_SCREEN_COUNT) != std::to_string(count))
        return "the window shows " + dlg.GetDlgItemText(IDC_STATIC_SCREEN_COUNT) +
               " screens but holds " + std::to_string(count);
    return {};
}

// The offscreen platform cannot grab the mouse and says so at every press in the zoom
// window (the window holds it all the same), and its fonts lack the scripts of some of the
// characters typed. Everything else is passed on.
QtMessageHandler g_previousHandler = nullptr;
void QuietAboutGrabs(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("does not support grabbing the mouse")) ||
        text.contains(QLatin1String("OpenType support missing")))
        return;
    if (g_previousHandler) g_previousHandler(type, context, text);
}

} // namespace

TEST(SoakTest, RandomUserKeepsTheWindowAndItsHistoryWhole)
{
    const std::optional<std::uint64_t> seedSet = EnvNumber("QUILLON_SOAK_SEED", kDefaultSeed);
    const std::optional<std::uint64_t> actionsSet =
        EnvNumber("QUILLON_SOAK_ACTIONS", kDefaultActions);
    ASSERT_TRUE(seedSet) << "QUILLON_SOAK_SEED is no number";
    ASSERT_TRUE(actionsSet) << "QUILLON_SOAK_ACTIONS is no number";
    // A run of no action would pass while testing nothing.
    ASSERT_GT(*actionsSet, 0u) << "QUILLON_SOAK_ACTIONS=0 runs nothing";
    ASSERT_LE(*actionsSet, 100'000'000u);
    const std::uint64_t seed = *seedSet;
    const long actions = static_cast<long>(*actionsSet);
    std::printf("soak: seed %llu, %ld actions (QUILLON_SOAK_SEED=%llu QUILLON_SOAK_ACTIONS=%ld "
                "replays this run)\n",
                static_cast<unsigned long long>(seed), actions,
                static_cast<unsigned long long>(seed), actions);
    std::fflush(stdout);

    g_previousHandler = qInstallMessageHandler(QuietAboutGrabs);
    QTemporaryDir settingsDir;
    ASSERT_TRUE(settingsDir.isValid());
    SoakFiles files;
    ASSERT_TRUE(files.IsValid());
    SettingsStore settings(settingsDir.filePath("quillon.ini").toStdString());
    // The icon layout as the program writes it at its first start, with a few cells edited
    // by hand into something odd.
    CQuillonApp::EnsureIconLayout(settings);
    {
        std::mt19937_64 rng(seed);
        const char* const odd[] = {
            "", "7", "-40, -40", "400, 300", "65535, 65535", "x, y", "99999999999, 5", " 12 ,  34"};
        for (int i = 0; i < 4; ++i) {
            const int cell = std::uniform_int_distribution<int>(1, 20)(rng);
            settings.WriteProfileString(kIconLayoutSection, IconPositionValueName(cell),
                                        odd[std::uniform_int_distribution<int>(0, 7)(rng)]);
        }
    }
    ScriptedPrompts prompts;
    VirtualClock clock{1'000'000};
    SimBoard board;

    DialogServices services;
    services.prompts = &prompts;
    services.settings = &settings;
    services.clock = &clock;
    services.link = [&board](const std::string& description) -> std::unique_ptr<LinkDevice> {
        if (description != "VOLKRIN") return nullptr;
        return OpenSimLink(board);
    };
    auto dlg = std::make_unique<CQuillonDlg>(services);
    ASSERT_NO_FATAL_FAILURE(CreateAndShow(*dlg));

    SoakDriver driver(*dlg, board, clock, prompts, files, seed);
    std::deque<std::string> recent;
    const auto started = std::chrono::steady_clock::now();
    std::string broken = driver.Broken();
    long done = 0;
    for (; done < actions && broken.empty(); ++done) {
        recent.push_back(std::to_string(done) + ": " + driver.Step());
        if (recent.size() > kRecentActions) recent.pop_front();
        broken = driver.Broken();
        if (broken.empty()) broken = HistoryBroken(*dlg);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("soak: %ld actions in %.1f s, %d screens stored at the end, at most %d\n", done,
                seconds, dlg->Screens().Count(), driver.MostScreens());
    for (const auto& [name, count] : driver.ActionCounts())
        std::printf("  %-28s %6d\n", name.c_str(), count);
    for (const auto& [kind, count] : driver.PromptCounts())
        std::printf("  %-40s %6d\n", kind.c_str(), count);
    std::printf("soak: controls the user could not use (the action did nothing):\n");
    int missing = 0;
    for (const auto& [control, count] : driver.Unreachable()) {
        std::printf("  %-40s %6d\n", control.c_str(), count);
        if (control.rfind("missing", 0) == 0) missing += count;
    }
    std::fflush(stdout);
    if (!broken.empty()) {
        std::string log;
        for (const std::string& line : recent) log += "  " + line + "\n";
        FAIL() << "after action " << done - 1 << " (seed " << seed << "): " << broken
               << "\nthe last actions:\n"
               << log;
    }
    EXPECT_EQ(done, actions);

    // What the run covered.
    EXPECT_EQ(missing, 0) << "actions reached for controls the window does not have";
    if (actions >= kDefaultActions) {
        for (const std::string& name : driver.ActionNames()) {
            EXPECT_GT(driver.ActionCounts().count(name) ? driver.ActionCounts().at(name) : 0, 0)
                << "\"" << name << "\" never ran";
        }
    }
    if (seed == kDefaultSeed && actions >= kDefaultActions) {
        EXPECT_EQ(driver.MostScreens(), History::kCapacity) << "the history never filled up";
    }

    EXPECT_EQ(dlg->GetBoardLink().OpenHandleCount(), 0) << "a board link was left open";
    dlg.reset();
    qInstallMessageHandler(g_previousHandler);
}
