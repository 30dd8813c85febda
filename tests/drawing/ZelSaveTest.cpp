// Documents on disk: a save replaces the old document only once the new one is complete,
// and reading copes with whatever the path names.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

#include "drawing/ZelFile.h"
#include "drawing/ZelFileAccess.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

PanelFrame Frame(std::uint8_t value)
{
    PanelFrame f;
    f.fill(value);
    return f;
}

// Only the named files are in the folder: nothing half-written stays behind.
QStringList Entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Writes beyond the given size fail with EFBIG, as on a full disk, while this lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace

TEST(ZelSave, WritesANewDocumentAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("screen.zel").toStdString();
    ASSERT_TRUE(WriteZelFile(path, Frame(0x0F), std::nullopt).ok);
    EXPECT_EQ(Contents(path), WriteZelFile(Frame(0x0F), std::nullopt));

    // The replacement keeps the old document's access rights.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const SaveResult again = WriteZelFile(path, Frame(0xF0), ZelSegment{40, 8, 32, 32});
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(Contents(path), WriteZelFile(Frame(0xF0), ZelSegment{40, 8, 32, 32}));
    struct stat st
    {
    };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(dir), QStringList{"screen.zel"});

    // Saving through a symbolic link replaces the document it points to.
    const std::string link = dir.filePath("link.zel").toStdString();
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteZelFile(link, Frame(0x33), std::nullopt).ok);
    EXPECT_EQ(Contents(path), WriteZelFile(Frame(0x33), std::nullopt));
    struct stat lst
    {
    };
    ASSERT_EQ(lstat(link.c_str(), &lst), 0);
    EXPECT_TRUE(S_ISLNK(lst.st_mode));
}

TEST(ZelSave, AFailedSaveLeavesTheOldDocumentAsItWas)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("keep.zel").toStdString();
    const Bytes old = WriteZelFile(Frame(0x55), std::nullopt);
    Write(path, old);

    {
        // A full disk: the new document cannot be written completely.
        const FileSizeLimit limit(4096);
        const SaveResult full = WriteZelFile(path, Frame(0x00), std::nullopt);
        EXPECT_FALSE(full.ok);
        EXPECT_FALSE(full.error.empty());
    }
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(dir), QStringList{"keep.zel"});

    {
        // A read-only folder.
        ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
        const PermissionsApply permissions;
        const SaveResult readOnly = WriteZelFile(path, Frame(0x00), std::nullopt);
        EXPECT_FALSE(readOnly.ok);
        EXPECT_FALSE(readOnly.error.empty());
    }
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    EXPECT_EQ(Contents(path), old);

    // A folder where the document should go, and a folder that does not exist.
    EXPECT_FALSE(WriteZelFile(dir.path().toStdString(), Frame(0), std::nullopt).ok);
    EXPECT_FALSE(WriteZelFile(dir.filePath("none/x.zel").toStdString(), Frame(0), std::nullopt).ok);
    EXPECT_EQ(Entries(dir), QStringList{"keep.zel"});
}

TEST(ZelSave, ReadingSaysWhyNothingWasRead)
{
    QTemporaryDir dir;
    const std::string good = dir.filePath("good.zel").toStdString();
    Write(good, WriteZelFile(Frame(0xAA), ZelSegment{0, 0, 32, 32}));
    const std::string locked = dir.filePath("locked.zel").toStdString();
    Write(locked, WriteZelFile(Frame(0xAA), ZelSegment{0, 0, 32, 32}));
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    const std::string fifo = dir.filePath("pipe.zel").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    const PermissionsApply permissions;
    EXPECT_EQ(ReadZelFile(good).status, LoadStatus::Loaded);
    EXPECT_EQ(ReadZelFile(good).fileSize, 138u);
    EXPECT_EQ(ReadZelFile(dir.filePath("missing.zel").toStdString()).status, LoadStatus::Missing);
    EXPECT_EQ(ReadZelFile(good + "/inside").status, LoadStatus::Missing);
    EXPECT_EQ(ReadZelFile(dir.path().toStdString()).status, LoadStatus::Unreadable);
    EXPECT_EQ(ReadZelFile(locked).status, LoadStatus::Unreadable);
    EXPECT_EQ(ReadZelFile(fifo).status, LoadStatus::Unreadable);
}
