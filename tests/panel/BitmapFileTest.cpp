// Windows bitmap files made one-bit: the luminance rule, reading files, and the cache that
// must never show a file as it was before it changed.
#include <gtest/gtest.h>

#include <cstring>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include "panel/BitmapFile.h"

namespace {

bool IsWhite(const Bitmap& bmp, int x, int y)
{
    return bmp.GetPixelColor(x, y) == RGB(255, 255, 255);
}

QImage Filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(BitmapFile, EachPixelTakesTheNearerOfBlackAndWhiteByLuminance)
{
    struct Case
    {
        QColor color;
        bool white;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), false},       {QColor(255, 255, 255), true},
        {QColor(255, 0, 0), false},     // luminance 76
        {QColor(0, 255, 0), true},      // 150: white, though its channel sum is below half
        {QColor(0, 0, 255), false},     // 29
        {QColor(255, 255, 0), true},    // 226
        {QColor(0, 255, 255), true},    // 179
        {QColor(128, 128, 128), true},  // just above half
        {QColor(127, 127, 127), false}, // just below
    };
    for (const Case& c : cases) {
        const Bitmap mono = MonoBitmapFromImage(Filled(3, 2, c.color));
        ASSERT_EQ(mono.Width(), 3);
        ASSERT_EQ(mono.Height(), 2);
        EXPECT_TRUE(mono.IsMono());
        EXPECT_EQ(IsWhite(mono, 2, 1), c.white) << c.color.name().toStdString();
    }
    EXPECT_TRUE(MonoBitmapFromImage(QImage()).IsEmpty());
}

TEST(BitmapFile, ReadsBitmapsOfAnyDepthAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A true-colour bitmap with one black pixel at (5, 2).
    QImage colour = Filled(9, 4, Qt::white);
    colour.setPixel(5, 2, qRgb(0, 0, 0));
    const std::string colourPath = dir.filePath("colour.bmp").toStdString();
    ASSERT_TRUE(colour.save(QString::fromStdString(colourPath), "BMP"));
    const Bitmap fromColour = LoadMonoBitmapFile(colourPath);
    ASSERT_EQ(fromColour.Width(), 9);
    ASSERT_EQ(fromColour.Height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(IsWhite(fromColour, x, y), !(x == 5 && y == 2)) << x << "," << y;

    // A one-bit bitmap whose colour table puts white first: the colours decide, not the bits.
    QImage mono(10, 3, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    mono.setPixel(1, 1, 1);
    const std::string monoPath = dir.filePath("mono.bmp").toStdString();
    ASSERT_TRUE(mono.save(QString::fromStdString(monoPath), "BMP"));
    const Bitmap fromMono = LoadMonoBitmapFile(monoPath);
    ASSERT_EQ(fromMono.Width(), 10);
    EXPECT_FALSE(IsWhite(fromMono, 1, 1));
    EXPECT_TRUE(IsWhite(fromMono, 0, 0));

    // A picture of another format under a .bmp name, an empty file, a missing file.
    const std::string pngPath = dir.filePath("other.bmp").toStdString();
    ASSERT_TRUE(colour.save(QString::fromStdString(pngPath), "PNG"));
    EXPECT_TRUE(LoadMonoBitmapFile(pngPath).IsEmpty());
    const std::string emptyPath = dir.filePath("empty.bmp").toStdString();
    QFile(QString::fromStdString(emptyPath)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(LoadMonoBitmapFile(emptyPath).IsEmpty());
    EXPECT_TRUE(LoadMonoBitmapFile(dir.filePath("missing.bmp").toStdString()).IsEmpty());
}

TEST(BitmapFile, HeadersClaimingMoreThan32767PixelsASideAreRefused)
{
    // A 58-byte file whose header claims a true-colour picture 1 pixel wide and 3.8 million
    // rows high: decoding it row by row would hold the window for seconds.
    QImage small = Filled(1, 1, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&buffer, "BMP"));
    const std::uint32_t rows = 3801088;
    std::memcpy(bytes.data() + 22, &rows, sizeof rows); // biHeight
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    EXPECT_TRUE(
        DecodeMonoBitmapFile(std::span(data, static_cast<std::size_t>(bytes.size()))).IsEmpty());
    // The same rows top-down, as a negative height says.
    const std::int32_t topDown = -16777197;
    std::memcpy(bytes.data() + 22, &topDown, sizeof topDown);
    EXPECT_TRUE(
        DecodeMonoBitmapFile(std::span(data, static_cast<std::size_t>(bytes.size()))).IsEmpty());

    // At the limit the picture is read.
    const QImage tall = Filled(1, 32767, Qt::white);
    QByteArray tallBytes;
    QBuffer tallBuffer(&tallBytes);
    tallBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(tall.save(&tallBuffer, "BMP"));
    const auto* tallData = reinterpret_cast<const std::uint8_t*>(tallBytes.constData());
    const Bitmap read =
        DecodeMonoBitmapFile(std::span(tallData, static_cast<std::size_t>(tallBytes.size())));
    EXPECT_EQ(read.Height(), 32767);
}

TEST(BitmapFileCache, ReadsTheFileAgainWheneverItChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("picture.bmp").toStdString();
    const QString qpath = QString::fromStdString(path);
    BitmapFileCache cache;

    ASSERT_TRUE(Filled(8, 8, Qt::black).save(qpath, "BMP"));
    Bitmap* first = cache.Load(path);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(IsWhite(*first, 3, 3));
    EXPECT_EQ(cache.Load(path), first); // unchanged: the same bitmap

    // Rewritten with the same size and its modification time put back: still noticed.
    struct stat before
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(Filled(8, 8, Qt::white).save(qpath, "BMP"));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    Bitmap* second = cache.Load(path);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(IsWhite(*second, 3, 3));

    // Another path, a file that went away, a file that is not a bitmap.
    const std::string other = dir.filePath("other.bmp").toStdString();
    ASSERT_TRUE(Filled(4, 5, Qt::black).save(QString::fromStdString(other), "BMP"));
    ASSERT_NE(cache.Load(other), nullptr);
    EXPECT_EQ(cache.Load(other)->Height(), 5);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(other)));
    EXPECT_EQ(cache.Load(other), nullptr);
    ASSERT_TRUE(Filled(4, 5, Qt::black).save(QString::fromStdString(other), "PNG"));
    EXPECT_EQ(cache.Load(other), nullptr);
    EXPECT_EQ(cache.Load(dir.path().toStdString()), nullptr); // a folder
}
