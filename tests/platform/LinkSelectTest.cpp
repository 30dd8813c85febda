#include "platform/link/LinkSelect.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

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

// Restores the environment and hooks a test changes.
class LinkSelectTest : public ::testing::Test
{
protected:
    void SetUp() override { unsetenv("QUILLON_LINK"); }
    void TearDown() override
    {
        unsetenv("QUILLON_LINK");
        SetLinkSettingHook(nullptr);
        SetSimulatedLinkOpener(nullptr);
    }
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
    for (const char* bad : {"", "tty:", "Sim", "usb", "ftdi ", "tty"})
        EXPECT_FALSE(ParseLinkChoice(bad)) << bad;
}

TEST_F(LinkSelectTest, EnvironmentThenSettingThenAuto)
{
    EXPECT_EQ(LinkChoiceText(), "auto");
    SetLinkSettingHook([] { return std::string("sim"); });
    EXPECT_EQ(LinkChoiceText(), "sim");
    setenv("QUILLON_LINK", "", 1); // empty counts as unset
    EXPECT_EQ(LinkChoiceText(), "sim");
    setenv("QUILLON_LINK", "tty:/dev/ttyUSB3", 1);
    EXPECT_EQ(LinkChoiceText(), "tty:/dev/ttyUSB3");
}

TEST_F(LinkSelectTest, SimOpensOnlyTheRegisteredBoard)
{
    setenv("QUILLON_LINK", "sim", 1);
    EXPECT_FALSE(OpenLinkDevice("VOLKRIN"));
    SetSimulatedLinkOpener([](const std::string&) { return std::make_unique<NullDevice>(); });
    EXPECT_TRUE(OpenLinkDevice("VOLKRIN"));
}

TEST_F(LinkSelectTest, MissingDeviceNeverFallsBackToTheSimulation)
{
    SetSimulatedLinkOpener([](const std::string&) { return std::make_unique<NullDevice>(); });
    for (const char* choice : {"tty:/nonexistent/ttyUSB9", "bogus"}) {
        setenv("QUILLON_LINK", choice, 1);
        EXPECT_FALSE(OpenLinkDevice("VOLKRIN")) << choice;
    }
    // No bridge anywhere has this description: libftdi1 and the sysfs search both find none.
    for (const char* choice : {"ftdi", "auto"}) {
        setenv("QUILLON_LINK", choice, 1);
        EXPECT_FALSE(OpenLinkDevice("QUILLON-NO-SUCH-BRIDGE")) << choice;
    }
}

TEST_F(LinkSelectTest, OverrideWinsOverEveryChoice)
{
    setenv("QUILLON_LINK", "tty:/nonexistent", 1);
    std::string asked;
    SetLinkOverride([&](const std::string& description) {
        asked = description;
        return std::make_unique<NullDevice>();
    });
    EXPECT_TRUE(OpenLinkDevice("VOLKRIN"));
    SetLinkOverride(nullptr);
    EXPECT_EQ(asked, "VOLKRIN");
    EXPECT_FALSE(OpenLinkDevice("VOLKRIN"));
}
