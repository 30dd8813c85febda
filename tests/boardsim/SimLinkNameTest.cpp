// The simulator's fixed path follows its terminal and never takes anything else's place.
#include "boardsim/SimLinkName.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<std::string> Target(const std::string& path)
{
    char buffer[256];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (n < 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

bool Exists(const std::string& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

TEST(SimLinkName, FollowsTheTerminalAndGoesWithIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("board").toStdString();
    {
        SimLinkName link(path);
        EXPECT_TRUE(link.Usable());
        ASSERT_TRUE(link.Point("/dev/pts/7"));
        EXPECT_EQ(Target(path), "/dev/pts/7");
        // Plugged back on another terminal: the same path, the new target.
        ASSERT_TRUE(link.Point("/dev/pts/9"));
        EXPECT_EQ(Target(path), "/dev/pts/9");
        EXPECT_FALSE(Exists(path + ".new"));
        // Unplugged: the path goes, as a device node does.
        link.Remove();
        EXPECT_FALSE(Exists(path));
        ASSERT_TRUE(link.Point("/dev/pts/7"));
    }
    EXPECT_FALSE(Exists(path)) << "removed when the simulator ends";
}

TEST(SimLinkName, NeverReplacesWhatIsNotALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("notes.txt").toStdString();
    std::ofstream(path) << "keep me";
    {
        SimLinkName link(path);
        EXPECT_FALSE(link.Usable());
        EXPECT_FALSE(link.Point("/dev/pts/7"));
        link.Remove();
    }
    std::string kept;
    std::getline(std::ifstream(path), kept);
    EXPECT_EQ(kept, "keep me");
}
