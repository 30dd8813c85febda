// Recorded screens: a few hundred short sequences of user actions, each picked by its seed,
// each on a window of its own with the simulated board behind its link on a virtual clock.
// The seeded random user of the soak run drives the window as a user does (clicks on
// controls found by their ids, keys, the mouse on the canvas widget, files through the
// prompts, answers in the windows that open). After every action the canvas as it shows and
// the screen count it shows are taken, and a sequence's screens, hashed into one, are kept
// with its last screen count in screens.txt beside this file. Every run must give them
// again: a change of the window's inside that keeps what it does keeps them all.
//
// QUILLON_RECORD_SCREENS=1 writes the file from this run instead of comparing
// (scripts/record-screens); QUILLON_RECORD_ONLY=FIRST-LAST replays a few sequences alone.
#include "soak/SoakDriver.h"

#include "boardsim/SimBoard.h"
#include "boardsim/SimLink.h"
#include "platform/clock/VirtualClock.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "support/ShownWindow.h"
#include "window/shell/CQuillonApp.h"
#include "window/shell/CQuillonDlg.h"
#include "window/shell/CanvasWidget.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSequences = 240;
constexpr std::uint64_t kFirstSeed = 1;
// Each sequence takes from 4 to this many actions, chosen by its seed.
constexpr int kMostActions = 20;
const char* const kScreensFile = QUILLON_SOURCE_DIR "/tests/window/recorder/screens.txt";

struct Screen
{
    int screens = 0;    // the screen count the window shows at the end
    std::string canvas; // the canvas and the screen count after every action, hashed
    bool operator==(const Screen&) const = default;
};

struct Recorded
{
    std::uint64_t seed = 0;
    int actions = 0;
    Screen screen;
};

int ActionsOf(std::uint64_t seed)
{
    return static_cast<int>(seed * 2654435761u % (kMostActions - 3)) + 4;
}

// FNV-1a over what the user sees after each action: the canvas's pixels as drawn, row by row
// (no row padding), and the screen count shown.
class ScreenHash
{
public:
    void Add(const QImage& shown, int screens)
    {
        const QImage image = shown.convertToFormat(QImage::Format_RGB32);
        AddNumber(image.width());
        AddNumber(image.height());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                for (int shift : {16, 8, 0}) AddByte(static_cast<std::uint8_t>(row[x] >> shift));
        }
        AddNumber(screens);
    }
    std::string Text() const
    {
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    void AddByte(std::uint8_t byte)
    {
        m_hash ^= byte;
        m_hash *= 0x100000001b3ull;
    }
    void AddNumber(int n)
    {
        for (int shift : {0, 8, 16, 24}) AddByte(static_cast<std::uint8_t>(n >> shift));
    }

    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

// The settings as the program writes them at its first start, made once (each value written
// is a save of the file) and copied for every window.
const QString& FirstStartSettings()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("first-start.ini");
        SettingsStore settings(file.toStdString());
        CQuillonApp::EnsureIconLayout(settings);
        return file;
    }();
    return path;
}

// One sequence on a window of its own; the log says what the user did.
Screen RunSequence(std::uint64_t seed, int actions, std::vector<std::string>& log,
                   std::map<std::string, int>& ran)
{
    QTemporaryDir settingsDir;
    // Files the same for every user: none kept from reading by its permissions, which do
    // not keep out the superuser.
    SoakFiles files(SoakFiles::Permissions::Ignored);
    if (!settingsDir.isValid() || !files.IsValid()) {
        ADD_FAILURE() << "no temporary folder";
        return {};
    }
    const QString settingsFile = settingsDir.filePath("quillon.ini");
    if (!QFile::copy(FirstStartSettings(), settingsFile)) {
        ADD_FAILURE() << "no settings to start from";
        return {};
    }
    SettingsStore settings(settingsFile.toStdString());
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
    CreateAndShow(*dlg);

    Screen screen;
    {
        SoakDriver driver(*dlg, board, clock, prompts, files, seed, SoakDriver::Actions::Short);
        ScreenHash hash;
        // QUILLON_RECORD_STEPS=DIR keeps the canvas after every action as a picture there
        // (seed-action.png), to find the action where a sequence parts from its record.
        const char* steps = std::getenv("QUILLON_RECORD_STEPS");
        for (int i = 0; i < actions; ++i) {
            log.push_back(driver.Step());
            const QImage shown = static_cast<QWidget*>(dlg->Canvas())->grab().toImage();
            hash.Add(shown, driver.ShownScreenCount());
            if (steps && *steps)
                shown.save(QString("%1/%2-%3-%4.png")
                               .arg(steps)
                               .arg(seed)
                               .arg(i, 2, 10, QChar('0'))
                               .arg(driver.ShownScreenCount()));
            const std::string broken = driver.Broken();
            if (!broken.empty()) {
                ADD_FAILURE() << "seed " << seed << ", after action " << i << ": " << broken;
                break;
            }
        }
        for (const std::string& name : driver.ActionNames()) ran.try_emplace(name, 0);
        for (const auto& [name, count] : driver.ActionCounts()) ran[name] += count;
        screen.screens = driver.ShownScreenCount();
        screen.canvas = hash.Text();
    }
    dlg.reset();
    return screen;
}

std::vector<Recorded> ReadScreens(const std::string& path)
{
    std::vector<Recorded> recorded;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Recorded r;
        if (fields >> r.seed >> r.actions >> r.screen.screens >> r.screen.canvas)
            recorded.push_back(r);
    }
    return recorded;
}

bool WriteScreens(const std::string& path, const std::vector<Recorded>& recorded)
{
    std::ofstream out(path, std::ios::trunc);
    out << "# The screens the recorded sequences of user actions give (RecordedScreensTest):\n"
           "# seed, actions, the screen count shown at the end, a hash of the canvas and the\n"
           "# screen count shown after every action.\n"
           "# Written by scripts/record-screens; compared by every test run.\n";
    for (const Recorded& r : recorded)
        out << r.seed << ' ' << r.actions << ' ' << r.screen.screens << ' ' << r.screen.canvas
            << '\n';
    return static_cast<bool>(out);
}

// The sequences to run: all, or those QUILLON_RECORD_ONLY names ("7" or "7-9").
std::pair<int, int> Range()
{
    const char* only = std::getenv("QUILLON_RECORD_ONLY");
    if (!only || !*only) return {0, kSequences - 1};
    int first = 0, last = 0;
    if (std::sscanf(only, "%d-%d", &first, &last) == 2) return {first, last};
    first = std::atoi(only);
    return {first, first};
}

} // namespace

TEST(RecordedScreens, EverySequenceGivesTheScreenItGaveBefore)
{
    const bool record = std::getenv("QUILLON_RECORD_SCREENS") != nullptr;
    const std::vector<Recorded> expected = ReadScreens(kScreensFile);
    if (!record) {
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(kSequences))
            << kScreensFile << " holds other sequences: run scripts/record-screens";
    }

    const auto [first, last] = Range();
    ASSERT_TRUE(first >= 0 && first <= last && last < kSequences) << "no such sequences";
    std::vector<Recorded> now;
    std::map<std::string, int> ran;
    int differing = 0;
    for (int i = first; i <= last; ++i) {
        Recorded r;
        r.seed = kFirstSeed + static_cast<std::uint64_t>(i);
        r.actions = ActionsOf(r.seed);
        std::vector<std::string> log;
        r.screen = RunSequence(r.seed, r.actions, log, ran);
        now.push_back(r);
        if (record) continue;
        const Recorded& was = expected[static_cast<std::size_t>(i)];
        ASSERT_EQ(was.seed, r.seed) << "sequence " << i << " of " << kScreensFile;
        ASSERT_EQ(was.actions, r.actions) << "sequence " << i << " of " << kScreensFile;
        if (was.screen == r.screen) continue;
        // The first few differences in full, so that each can be replayed and looked at.
        if (++differing > 5) continue;
        std::string steps;
        for (std::size_t a = 0; a < log.size(); ++a)
            steps += "  " + std::to_string(a) + ": " + log[a] + "\n";
        ADD_FAILURE() << "sequence " << i << " (seed " << r.seed << ", QUILLON_RECORD_ONLY=" << i
                      << " replays it) gave " << r.screen.screens << " screens and canvas "
                      << r.screen.canvas << "; recorded: " << was.screen.screens
                      << " screens and canvas " << was.screen.canvas << "\nits actions:\n"
                      << steps;
    }
    EXPECT_EQ(differing, 0) << differing << " sequences gave other screens";

    // What the sequences covered, all of them together.
    if (first == 0 && last == kSequences - 1) {
        for (const auto& [name, count] : ran) {
            EXPECT_GT(count, 0) << "\"" << name << "\" never ran";
        }
    }
    std::printf("recorded screens: sequences %d to %d\n", first, last);
    for (const auto& [name, count] : ran) std::printf("  %-28s %6d\n", name.c_str(), count);

    if (record) {
        ASSERT_EQ(first, 0) << "record all sequences at once";
        ASSERT_EQ(last, kSequences - 1) << "record all sequences at once";
        ASSERT_TRUE(WriteScreens(kScreensFile, now)) << "could not write " << kScreensFile;
        std::printf("recorded screens: wrote %s\n", kScreensFile);
    }
}
