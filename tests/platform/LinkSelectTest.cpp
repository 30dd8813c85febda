/*
 * Checks how a LinkContext picks and opens a device. ParseLinkChoice accepts the exact words
 * "auto", "ftdi" and "sim", or "tty:" followed by a path. ChoiceText resolves the choice in order:
 * the context's own choice, then a non-empty QUILLON_LINK, then the setting hook, then "auto".
 * OpenDevice follows that choice, but an override factory beats any choice and a refuse hook
 * blocks even the override. The simulated opener is used for "sim" and is never a fallback for a
 * device that is missing.
 */
#include "platform/link/LinkSelect.h"
#include "platform/link/LinkContext.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Accepts every call, takes every byte written and never has anything to read; it exists so that
// OpenDevice can succeed.
class NullDevice : public LinkDevice
{
public:
    bool SetBaudRate(std::uint32_t) override { return true; }
    bool SetTimeouts(std::uint32_t, std::uint32_t) override { return true; }
    bool Purge(bool, bool) override { return true; }
    bool Write(const std::uint8_t*, std::size_t count, std::size_t& written) override
    {
        written = count;
        return true;
    }
    bool QueueStatus(std::size_t& waiting) override
    {
        waiting = 0;
        return true;
    }
    bool Read(std::uint8_t*, std::size_t, std::size_t& read) override
    {
        read = 0;
        return true;
    }
};

// Restores the environment a test changes; the link object is the test's own.
class LinkSelectTest : public ::testing::Test
{
protected:
    // The variable belongs to the whole process, so it is cleared before and after each test to
    // keep one test's choice from reaching the next.
    void SetUp() override { unsetenv("QUILLON_LINK"); }
    void TearDown() override { unsetenv("QUILLON_LINK"); }

    LinkContext link;
};

} // namespace

TEST(LinkChoice, Parsing)
{
    EXPECT_EQ(ParseLinkChoice("auto")->kind, LinkKind::Auto);
    EXPECT_EQ(ParseLinkChoice("ftdi")->kind, LinkKind::Ftdi);
    EXPECT_EQ(ParseLinkChoice("sim")->kind, LinkKind::Sim);
    const auto tty = ParseLinkChoice("tty:/dev/pts/7");
    ASSERT_TRUE(tty);
    EXPECT_EQ(tty->kind, LinkKind::Tty);
    EXPECT_EQ(tty->path, "/dev/pts/7");
    // Each entry fails: empty, "tty:" with no path, "Sim" in the wrong case, an unknown word, a
    // trailing space, and "tty" with no colon.
    for (const char* bad : {"", "tty:", "Sim", "usb", "ftdi ", "tty"})
        EXPECT_FALSE(ParseLinkChoice(bad)) << bad;
}

TEST_F(LinkSelectTest, EnvironmentThenSettingThenAuto)
{
    EXPECT_EQ(link.ChoiceText(), "auto");
    link.SetSettingHook([] { return std::string("sim"); });
    EXPECT_EQ(link.ChoiceText(), "sim");
    setenv("QUILLON_LINK", "", 1); // empty counts as unset
    EXPECT_EQ(link.ChoiceText(), "sim");
    setenv("QUILLON_LINK", "tty:/dev/ttyUSB3", 1);
    EXPECT_EQ(link.ChoiceText(), "tty:/dev/ttyUSB3");
    // The link object's own choice (the command line's --link) comes first.
    link.SetChoice("tty:/dev/pts/4");
    EXPECT_EQ(link.ChoiceText(), "tty:/dev/pts/4");
    // An empty choice clears the context's own choice, and the environment decides again.
    link.SetChoice({});
    EXPECT_EQ(link.ChoiceText(), "tty:/dev/ttyUSB3");
}

TEST_F(LinkSelectTest, SimOpensOnlyTheRegisteredBoard)
{
    setenv("QUILLON_LINK", "sim", 1);
    // "sim" with no simulated opener registered opens nothing.
    EXPECT_FALSE(link.OpenDevice("VOLKRIN"));
    link.SetSimulatedOpener([](const std::string&) { return std::make_unique<NullDevice>(); });
    EXPECT_TRUE(link.OpenDevice("VOLKRIN"));
}

TEST_F(LinkSelectTest, MissingDeviceNeverFallsBackToTheSimulation)
{
    link.SetSimulatedOpener([](const std::string&) { return std::make_unique<NullDevice>(); });
    for (const char* choice : {"tty:/nonexistent/ttyUSB9", "bogus"}) {
        setenv("QUILLON_LINK", choice, 1);
        EXPECT_FALSE(link.OpenDevice("VOLKRIN")) << choice;
    }
    // No bridge anywhere has this description: libftdi1 and the sysfs search both find none.
    for (const char* choice : {"ftdi", "auto"}) {
        setenv("QUILLON_LINK", choice, 1);
        // These choices search real hardware, so the test relies on no attached bridge having this
        // description.
        EXPECT_FALSE(link.OpenDevice("QUILLON-NO-SUCH-BRIDGE")) << choice;
    }
}

TEST_F(LinkSelectTest, OverrideWinsOverEveryChoice)
{
    setenv("QUILLON_LINK", "tty:/nonexistent", 1);
    std::string asked;
    link.SetOverride([&](const std::string& description) {
        asked = description;
        return std::make_unique<NullDevice>();
    });
    EXPECT_TRUE(link.OpenDevice("VOLKRIN"));
    // Another link object of the same program opens what its own choice names.
    LinkContext other;
    // The override belongs to the first context; this one has none and follows the environment's
    // missing terminal.
    EXPECT_FALSE(other.OpenDevice("VOLKRIN"));
    link.SetOverride(nullptr);
    EXPECT_EQ(asked, "VOLKRIN");
    // Once the override is cleared, the environment's missing path decides again and the open
    // fails.
    EXPECT_FALSE(link.OpenDevice("VOLKRIN"));
}

TEST_F(LinkSelectTest, ARefusedLinkOpensNothingNotEvenItsOverride)
{
    bool refuse = false;
    int opened = 0;
    link.SetOverride([&](const std::string&) {
        ++opened;
        return std::make_unique<NullDevice>();
    });
    link.SetRefuseOpen([&] { return refuse; });
    EXPECT_TRUE(link.OpenDevice("VOLKRIN"));
    refuse = true;
    EXPECT_FALSE(link.OpenDevice("VOLKRIN"));
    // The refusal is checked before the factory runs, so the factory was called only for the first
    // open.
    EXPECT_EQ(opened, 1);
}
