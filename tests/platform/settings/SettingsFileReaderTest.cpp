// The command line reads the window's settings without Qt: every value must read as the
// window's store (QSettings) reads it, whether the store wrote it or a person did.
#include "platform/settings/SettingsFileReader.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Writes the bytes as given, creating missing parent folders first. ASSERT_TRUE can only return
// from this void helper, so a failed open ends the write but not the calling test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sets an environment variable for the test's span, and puts the old value back.
class ScopedEnv
{
public:
    // Remembers whether the variable was set, and its text, before changing it. A nullopt value
    // unsets the variable rather than setting it empty.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Restores the exact earlier state, unsetting the variable again if it was unset before.
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // Not copyable, as each copy would restore the old value on its own.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Points at the caller's string, which must outlive this object; the tests pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

// Writes every text under every section and name through the store, then checks the reader against
// both the store's reading and the original text.
TEST(SettingsFileReader, ReadsEveryTextTheStoreWrites)
{
    // Texts that stress the file format: separators, quotes, backslashes, leading at signs, tabs
    // and line breaks, control bytes, non-ASCII UTF-8, and an embedded NUL that the explicit
    // length 14 keeps.
    const std::vector<std::string> texts{
        "",
        "tty:/dev/ttyUSB0",
        "0, 208",
        "a;b=c,d",
        " leading and trailing ",
        "quote \" and backslash \\ inside",
        "@at the start",
        "@@two",
        "@String(x)",
        "tabs\tand\nnew lines\r",
        std::string("a nul \0 then 7", 14),
        "\x01\x1f"
        "control",
        "Zürich — ünïcödé ✓",
        "ends with a backslash \\",
        "\"quoted\"",
    };
    // Names with spaces, percent signs, slashes and non-ASCII letters. Each gets the text's index
    // appended, so every pair is a distinct entry.
    const std::vector<std::pair<std::string, std::string>> names{
        {"Link", "Device"},
        {"Eink", "Icon 1 Position"},
        {"Odd Section", "100% / sure?"},
        {"General", "plain"},
        {"Ünï", "ñame"},
    };
    QTemporaryDir dir;
    const std::string path = dir.filePath("store.ini").toStdString();
    {
        // In its own block, so the store is gone before the reader and a fresh store open the same
        // path.
        SettingsStore store(path);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (const auto& [section, entry] : names)
                ASSERT_TRUE(store.WriteProfileString(section, entry + std::to_string(i), texts[i]));
    }
    // A fresh store, so both sides read what is on disk.
    const SettingsStore store(path);
    const SettingsFileReader reader(path);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (const auto& [section, entry] : names) {
            const std::string name = entry + std::to_string(i);
            EXPECT_EQ(reader.GetProfileString(section, name, "none"),
                      store.GetProfileString(section, name, "none"))
                << section << "/" << name;
            EXPECT_EQ(reader.GetProfileString(section, name, "none"), texts[i])
                << section << "/" << name;
        }
    }
    // A missing value and a missing section both give the default.
    EXPECT_EQ(reader.GetProfileString("Link", "Missing", "none"), "none");
    EXPECT_EQ(reader.GetProfileString("Missing", "Device", "none"), "none");
}

TEST(SettingsFileReader, ReadsHandWrittenFilesAsTheStoreDoes)
{
    // Raw files as a person might write them: a byte order mark and a comment, padded values,
    // repeated sections, CRLF with a continuation, at-sign typed values, escapes, an unterminated
    // quote, keys under General or before any section, a case-differing or unclosed section,
    // encoded names, and sections whose encoded slash names a sub-section.
    const QByteArray files[] = {
        "[Eink]\nIcon%201%20Position=32, 0\nIcon%202%20Position=\"64, 0\"\n",
        "\xEF\xBB\xBF; a comment\n[Link]\n  Device = tty:/dev/ttyACM0   \n",
        "[Link]\nDevice=first\n[Eink]\nx=1\n[Link]\nDevice=second\n",
        "[Link]\r\nDevice=\"a \\\r\nb\"\r\n",
        "[Link]\nDevice=long \\\nline\n",
        "[Link]\nDevice=@Invalid()\n",
        "[Link]\nDevice=@ByteArray(bytes)\n",
        "[Link]\nDevice=@Rect(1 2 3 4)\n",
        "[Link]\nDevice=@a, b\n",
        "[Link]\nDevice=@@a, @@b , \"c, d\"\n",
        "[Link]\nDevice=\\x41\\102\\x263a!\n",
        "[Link]\nDevice=unterminated \"quote\n",
        "[General]\nLink\\Device=from general\n",
        "Link\\Device=before any section\n[Link]\n",
        "[link]\nDevice=case differs\n",
        "[Link\nDevice=no closing bracket\n",
        "[Link]\nDevice\n; Device=commented\n",
        "[Link]\nDevice=a;b\n",
        "[Link]\nDevice=x=y\n",
        "[Link]\nDev%69ce=escaped name\n",
        "[Link]\nDevice=\"\"\n",
        "[Link]\nDevice=  \t\n",
        "[Link]\nDevice=a\\qb\n",
        "[Link]\nDevice=in Link\n[Link%2FDe]\n",
        "[Link]\nDevice=in Link\n[Link%2FZ]\n[Lin]\nk\\Device=in Lin\n",
        "[Link]\nDevice=in Link\n[General]\nLink\\Device=in General\n",
        "[Eink]\nIcon%201%20Position=1, 2\n[Eink%2FIcon%201%20Position]\n",
    };
    QTemporaryDir dir;
    int n = 0;
    for (const QByteArray& bytes : files) {
        // A file of its own for each: QSettings keeps files it read.
        const QString path = dir.filePath(QStringLiteral("hand%1.ini").arg(++n));
        WriteFile(path, bytes);
        const SettingsStore store(path.toStdString());
        const SettingsFileReader reader(path.toStdString());
        // Only these three entries are compared, with "none" standing for absent on both sides.
        for (const auto& [section, entry] :
             {std::pair{"Link", "Device"}, std::pair{"Eink", "Icon 1 Position"},
              std::pair{"Eink", "Icon 2 Position"}})
            EXPECT_EQ(reader.GetProfileString(section, entry, "none"),
                      store.GetProfileString(section, entry, "none"))
                << bytes.toStdString();
    }
}

// Points the XDG variables at temporary folders and writes application and organization files at
// user and system level, so the two search orders can be compared.
TEST(SettingsFileReader, SearchesTheUserFilesThenTheSystemFilesAsTheStoreDoes)
{
    QTemporaryDir dir;
    const std::string home = dir.filePath("home").toStdString();
    const std::string system1 = dir.filePath("xdg1").toStdString();
    const std::string system2 = dir.filePath("xdg2").toStdString();
    // One user folder, and two system folders with an empty entry between them; both variables are
    // restored when the test ends.
    ScopedEnv configHome("XDG_CONFIG_HOME", home);
    ScopedEnv configDirs("XDG_CONFIG_DIRS", system1 + "::" + system2);
    const auto write = [](const std::string& path, const char* text) {
        WriteFile(QString::fromStdString(path), text);
    };
    // The user application file holds Link/Device, which the user organization file also has, and
    // an @Invalid() value for A/none, while a system file has A/none=found.
    write(home + "/Zelmont/Quillon.conf", "[Link]\nDevice=user app\n[A]\nnone=@Invalid()\n");
    write(home + "/Zelmont.conf", "[Link]\nDevice=user org\n[Eink]\nx=user org\n");
    write(system1 + "/Zelmont/Quillon.conf", "[Eink]\nx=system app\ny=system1 app\n");
    write(system2 + "/Zelmont/Quillon.conf", "[Eink]\nz=system2 app\n[A]\nnone=found\n");
    write(system1 + "/Zelmont.conf", "[Eink]\nz=system1 org\nw=system1 org\n");

    // Both take organization and application names, so each finds its files in the XDG folders
    // itself.
    const SettingsFileReader reader("Zelmont", "Quillon");
    const SettingsStore store("Zelmont", "Quillon");
    // The first file the reader searches is the one the store writes to.
    EXPECT_EQ(reader.Files().front(), store.FileName());
    for (const auto& [section, entry] :
         {std::pair{"Link", "Device"}, std::pair{"Eink", "x"}, std::pair{"Eink", "y"},
          std::pair{"Eink", "z"}, std::pair{"Eink", "w"}, std::pair{"A", "none"},
          std::pair{"Eink", "missing"}})
        EXPECT_EQ(reader.GetProfileString(section, entry, "default"),
                  store.GetProfileString(section, entry, "default"))
            << section << "/" << entry;
    // Link/Device is in both user files, and the application file wins.
    EXPECT_EQ(reader.GetProfileString("Link", "Device"), "user app");
    // z is set in the second system folder's application file and in the first system folder's
    // organization file; the application file wins even though its folder is listed later.
    EXPECT_EQ(reader.GetProfileString("Eink", "z"), "system2 app");
}
