// The settings store keeps texts by section and value name in its file.
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Values survive closing and reopening. A missing value gives the default, or empty text when none
// is given, and a value stored empty stays empty rather than falling back to the default.
TEST(SettingsStore, KeepsTextsBySectionAndName)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("store.ini").toStdString();
    {
        // The store is closed at the end of the block, so that reopened reads what it wrote.
        SettingsStore store(path);
        EXPECT_EQ(store.GetProfileString("Eink", "Icon 1 Position"), "");
        EXPECT_EQ(store.GetProfileString("Eink", "Icon 1 Position", "none"), "none");
        EXPECT_TRUE(store.WriteProfileString("Eink", "Icon 1 Position", "0, 208"));
        EXPECT_TRUE(store.WriteProfileString("Other", "Icon 1 Position", "x"));
        EXPECT_TRUE(store.WriteProfileString("Eink", "Empty", ""));
        EXPECT_EQ(store.GetProfileString("Eink", "Icon 1 Position"), "0, 208");
        EXPECT_EQ(store.FileName(), path);
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.GetProfileString("Eink", "Icon 1 Position"), "0, 208");
    EXPECT_EQ(reopened.GetProfileString("Other", "Icon 1 Position"), "x");
    EXPECT_EQ(reopened.GetProfileString("Eink", "Empty", "default"), "");
}

// The file is written raw, with percent-encoded names and an unquoted comma. The store must give
// "32, 0" as one text, just as the quoted form gives "64, 0".
TEST(SettingsStore, ReadsAHandWrittenPositionWithItsComma)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Eink]\nIcon%201%20Position=32, 0\nIcon%202%20Position=\"64, 0\"\n");
    // Closed so the bytes are on disk before the store reads the file.
    file.close();
    SettingsStore store(path.toStdString());
    EXPECT_EQ(store.GetProfileString("Eink", "Icon 1 Position"), "32, 0");
    EXPECT_EQ(store.GetProfileString("Eink", "Icon 2 Position"), "64, 0");
}
