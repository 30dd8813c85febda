// One-bit PNG and PBM files of the canvas or a segment of it: their exact bytes where the
// format fixes them, read back by Qt's readers and by the picture import, and saved so that
// a failed save leaves the old file.
#include <QImageReader>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "picture/PictureExport.h"
#include "picture/PictureImport.h"
#include "picture_support.h"

namespace {

TEST(PictureExport, PbmIsTheBinaryFormWithBlackAsOne)
{
    // 10 x 2: the second byte of each row carries two pixels and six spare bits.
    const MonoPicture picture = MonoOfPattern({"WBWWWWWWBW", "BBBBBBBBWW"});
    const std::vector<std::uint8_t> pbm = EncodeMonoPbm(picture);
    const std::string header = "P4\n10 2\n";
    ASSERT_EQ(pbm.size(), header.size() + 4);
    EXPECT_EQ(std::string(pbm.begin(), pbm.begin() + static_cast<long>(header.size())), header);
    EXPECT_EQ(std::vector<std::uint8_t>(pbm.begin() + static_cast<long>(header.size()), pbm.end()),
              (std::vector<std::uint8_t>{0x40, 0x80, 0xFF, 0x00}));
}

TEST(PictureExport, PngIsOneBitAndReadsBackAsTheSamePixels)
{
    const MonoPicture marked = MarkedMono(37, 23);
    const std::vector<std::uint8_t> png = EncodeMonoPng(marked);
    ASSERT_GT(png.size(), 33u);
    // IHDR's bit depth (byte 24 of the file) is 1.
    EXPECT_EQ(png[24], 1);
    const QImage image = QImage::fromData(png.data(), static_cast<int>(png.size()), "png");
    ASSERT_EQ(image.size(), QSize(37, 23));
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            EXPECT_EQ(image.pixelColor(x, y).lightness() > 127, marked.IsWhite(x, y))
                << x << ", " << y;
}

TEST(PictureExport, FramesAndSegmentsBecomePictures)
{
    PanelFrame frame{};
    frame.fill(0xFF);
    frame[0] = 0x7F;                            // (0, 0) black
    frame[239 * kPanelFrameStride + 39] = 0xFE; // (319, 239) black
    const MonoPicture whole = MonoPictureFromFrame(frame);
    EXPECT_EQ(whole.width, 320);
    EXPECT_EQ(whole.rows, std::vector<std::uint8_t>(frame.begin(), frame.end()));

    // A 32 x 32 segment hanging over the bottom-right corner: what lies outside is white.
    const MonoPicture corner = MonoPictureFromFrame(frame, 300, 230, 32, 32);
    EXPECT_FALSE(corner.IsWhite(19, 9));
    EXPECT_EQ(WhiteCount(corner), 32 * 32 - 1);
    const MonoPicture origin = MonoPictureFromFrame(frame, 0, 0, 32, 32);
    EXPECT_FALSE(origin.IsWhite(0, 0));
    EXPECT_TRUE(origin.IsWhite(1, 0));
}

struct FormatName
{
    const char* path;
    std::optional<ExportFormat> format;
};

TEST(PictureExport, TheNameChoosesTheFormat)
{
    const FormatName cases[] = {
        {"screen.png", ExportFormat::Png},
        {"SCREEN.PNG", ExportFormat::Png},
        {"a/b.c/screen.pbm", ExportFormat::Pbm},
        {"screen.zel", std::nullopt},
        {"screen", std::nullopt},
        {"dir.png/screen", std::nullopt},
    };
    for (const FormatName& c : cases) EXPECT_EQ(ExportFormatOfName(c.path), c.format) << c.path;
}

TEST(PictureExport, SavedFilesImportAsTheSamePicture)
{
    QTemporaryDir dir;
    const MonoPicture marked = MarkedMono(320, 240);
    PictureOptions original;
    original.fit = FitMode::Original;
    for (ExportFormat format : {ExportFormat::Png, ExportFormat::Pbm}) {
        const std::string path =
            dir.filePath(format == ExportFormat::Png ? "screen.png" : "screen.pbm").toStdString();
        const SaveResult saved = SaveMonoPicture(path, marked, format);
        ASSERT_TRUE(saved.ok) << saved.error;
        PictureImport back = PictureImport::Open(path);
        ASSERT_TRUE(back.Ok()) << back.ProblemMessage();
        EXPECT_EQ(back.Convert(original), marked) << path;
    }
}

TEST(PictureExport, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("screen.pbm").toStdString();
    ASSERT_TRUE(SaveMonoPicture(path, MarkedMono(8, 8), ExportFormat::Pbm).ok);
    const std::vector<std::uint8_t> before = ReadBytes(path);
    // Nothing to write: refused, and the file stays as it was.
    const SaveResult empty = SaveMonoPicture(path, MonoPicture(), ExportFormat::Pbm);
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(empty.error.empty());
    EXPECT_EQ(ReadBytes(path), before);
    // A folder that does not exist.
    const SaveResult nowhere = SaveMonoPicture(dir.filePath("no/such/screen.png").toStdString(),
                                               MarkedMono(8, 8), ExportFormat::Png);
    EXPECT_FALSE(nowhere.ok);
}

} // namespace
