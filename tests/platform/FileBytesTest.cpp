// Whole-file reading with a limit: files at and over the limit, and files that hold more than
// their size said when looked at (the kernel's own files say 0).
#include "platform/files/FileBytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

TEST(FileBytes, AFileIsReadWholeUpToTheLimitAndRefusedPastIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        std::size_t size;
        std::size_t limit;
        LoadStatus status;
    };
    const Case cases[] = {
        {0, 10, LoadStatus::Loaded},
        {10, 10, LoadStatus::Loaded},
        {11, 10, LoadStatus::TooLong},
        {300'000, 1u << 30, LoadStatus::Loaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string path = dir.filePath("file").toStdString();
        std::string content(c.size, '\0');
        for (std::size_t i = 0; i < c.size; ++i) content[i] = static_cast<char>(i * 7);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        const FileBytes read = ReadFileBytes(path, c.limit);
        EXPECT_EQ(read.status, c.status);
        if (c.status == LoadStatus::Loaded) {
            EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), content);
        }
    }
}

TEST(FileBytes, AFileLongerThanItsSizeSaidIsReadToItsEnd)
{
    // /proc files give a size of 0 and hold more.
    const FileBytes read = ReadFileBytes("/proc/self/status", 1u << 20);
    ASSERT_EQ(read.status, LoadStatus::Loaded);
    const std::string text(read.bytes.begin(), read.bytes.end());
    EXPECT_EQ(text.rfind("Name:", 0), 0u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(ReadFileBytes("/proc/self/status", 16).status, LoadStatus::TooLong);
}
