// Reading picture files: every format offered, one-bit pictures that come through unchanged,
// transparency over white, the reduced decoding of large JPEGs and drawn size of SVGs, a
// JPEG's orientation, and the files that must be refused with a message that names them.
#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

#include "picture/AreaScale.h"
#include "picture/BmpEnd.h"
#include "picture/Dither.h"
#include "picture/GifEnd.h"
#include "picture/JpegEnd.h"
#include "picture/MonoImage.h"
#include "picture/PictureDecode.h"
#include "picture/PictureExport.h"
#include "picture/PictureImport.h"
#include "picture/PictureSupport.h"
#include "picture/PngEnd.h"

namespace {

QImage ColourOfMono(const MonoPicture& mono)
{
    return ImageOfMonoPicture(mono).convertToFormat(QImage::Format_RGB32);
}

std::vector<std::uint8_t> Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format;
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

std::string FixturePath(const char* name)
{
    return std::string(QUILLON_SOURCE_DIR) + "/tests/picture/data/" + name;
}

class PictureFiles : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

struct LosslessCase
{
    const char* name;
    const char* format;
    QImage::Format pixels; // how the picture is handed to the writer
    int quality;
};

TEST_F(PictureFiles, AOneBitPictureImportsUnchanged)
{
    const MonoPicture marked = MarkedMono(320, 240);
    const QImage colour = ColourOfMono(marked);
    const LosslessCase cases[] = {
        {"marked.pbm", "pbm", QImage::Format_Mono, -1},
        {"marked.pgm", "pgm", QImage::Format_Grayscale8, -1},
        {"marked.ppm", "ppm", QImage::Format_RGB32, -1},
        {"marked.png", "png", QImage::Format_Mono, -1},
        {"colour.png", "png", QImage::Format_ARGB32, -1},
        {"marked.bmp", "bmp", QImage::Format_Mono, -1},
        {"marked.tiff", "tiff", QImage::Format_RGB32, -1},
        {"marked.webp", "webp", QImage::Format_RGB32, 100}, // 100 is lossless
    };
    for (const LosslessCase& c : cases) {
        const std::string path =
            WritePicture(dir, c.name, colour.convertToFormat(c.pixels), c.format, c.quality);
        PictureImport picture = PictureImport::Open(path);
        ASSERT_TRUE(picture.Ok()) << c.name << ": " << picture.ProblemMessage();
        EXPECT_EQ(picture.Format(), QByteArray(c.format)) << c.name;
        EXPECT_EQ(picture.DitherFor(PictureOptions{}), DitherMode::Threshold) << c.name;
        EXPECT_EQ(picture.Convert(PictureOptions{}), marked) << c.name;
    }
}

TEST_F(PictureFiles, AOneBitGifAndASmallPictureAtItsOwnSize)
{
    // marked-48x32.gif holds MarkedMono(48, 32) (made with ImageMagick; Qt writes no GIF).
    PictureOptions original;
    original.fit = FitMode::Original;
    PictureImport gif = PictureImport::Open(FixturePath("marked-48x32.gif"), FitMode::Original);
    ASSERT_TRUE(gif.Ok()) << gif.ProblemMessage();
    EXPECT_EQ(gif.Format(), "gif");
    EXPECT_EQ(gif.Convert(original), MarkedMono(48, 32));

    const MonoPicture small = MarkedMono(100, 50);
    PictureImport png =
        PictureImport::Open(WritePicture(dir, "small.png", ColourOfMono(small), "png"));
    EXPECT_EQ(png.Convert(original), small);
    // Fitted, it is enlarged to the panel's width.
    const MonoPicture fitted = png.Convert(PictureOptions{});
    EXPECT_EQ(fitted.width, 320);
    EXPECT_EQ(fitted.height, 160);
}

TEST_F(PictureFiles, TransparencyLiesOverWhite)
{
    QImage image(4, 1, QImage::Format_ARGB32);
    const QRgb pixels[] = {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 128), qRgba(0, 0, 0, 255),
                           qRgba(255, 0, 0, 128)};
    for (int x = 0; x < 4; ++x) image.setPixel(x, 0, pixels[x]);
    PictureImport picture = PictureImport::Open(WritePicture(dir, "alpha.png", image, "png"));
    ASSERT_TRUE(picture.Ok()) << picture.ProblemMessage();
    const GrayPicture& gray = picture.Fitted(FitMode::Original);
    // (0 x 128 + 255 x 127 + 127) / 255 = 127; red at half: R 255, G = B = 127, Y 165.
    EXPECT_EQ(std::vector<int>(gray.pixels.begin(), gray.pixels.end()),
              (std::vector<int>{255, 127, 0, 165}));
    EXPECT_FALSE(gray.blackAndWhite);

    // Fully transparent around black: a black-and-white picture, so thresholded.
    QImage logo(8, 8, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    logo.setPixel(3, 3, qRgba(0, 0, 0, 255));
    PictureImport transparent =
        PictureImport::Open(WritePicture(dir, "logo.png", logo, "png"), FitMode::Original);
    EXPECT_TRUE(transparent.IsBlackAndWhite(FitMode::Original));
    PictureOptions original;
    original.fit = FitMode::Original;
    EXPECT_EQ(WhiteCount(transparent.Convert(original)), 63);
}

TEST_F(PictureFiles, AnSvgIsDrawnAtItsFittedSize)
{
    // Red on the left half, transparent on the right.
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='100' viewBox='0 0 400 100'>"
        "<rect x='0' y='0' width='200' height='100' fill='#ff0000'/></svg>";
    const std::string path =
        WriteBytes(dir, "wide.svg", std::vector<std::uint8_t>(svg.begin(), svg.end()));
    const std::vector<std::uint8_t> bytes = ReadBytes(path);

    const DecodedPicture fit = DecodePicture(bytes, "wide.svg", FitMode::Fit);
    ASSERT_TRUE(fit.Ok());
    EXPECT_EQ(fit.image.size(), QSize(320, 80));
    // Fill draws only the window kept: the middle 320 of 960 x 240.
    const DecodedPicture fill = DecodePicture(bytes, "wide.svg", FitMode::Fill);
    EXPECT_EQ(fill.image.size(), QSize(320, 240));

    PictureImport picture = PictureImport::Open(path);
    ASSERT_TRUE(picture.Ok()) << picture.ProblemMessage();
    EXPECT_EQ(picture.Format(), "svg");
    const GrayPicture& filled = picture.Fitted(FitMode::Fill);
    ASSERT_EQ(filled.width, 320);
    // The red half ends at 480 of 960: window columns 0 to 159 are red (Y 76), the rest
    // transparent, hence white.
    EXPECT_EQ(filled.Row(120)[10], 76);
    EXPECT_EQ(filled.Row(120)[150], 76);
    EXPECT_EQ(filled.Row(120)[170], 255);
    EXPECT_EQ(filled.Row(120)[319], 255);
}

struct ReductionCase
{
    int width, height;
    FitMode mode;
    QSize decoded;
};

TEST_F(PictureFiles, LargeJpegsAreDecodedAtAReducedSize)
{
    // The largest of 1/2, 1/4 and 1/8 that still leaves twice the fitted size.
    const ReductionCase cases[] = {
        {2000, 1500, FitMode::Fit, {1000, 750}},       // needs 640 x 480: 1/2
        {2000, 1500, FitMode::Original, {2000, 1500}}, // one pixel a pixel: whole
        {4000, 1000, FitMode::Fit, {1000, 250}},       // needs 640 x 160: 1/4
        {4000, 1000, FitMode::Fill, {2000, 500}},      // needs 1920 x 480: 1/2
        {4001, 1001, FitMode::Fit, {1001, 251}},       // the decoder rounds up
        {500, 400, FitMode::Fit, {500, 400}},          // small: whole
    };
    for (const ReductionCase& c : cases) {
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(qRgb(90, 140, 200));
        const std::vector<std::uint8_t> jpeg = Encoded(image, "jpeg", 80);
        const DecodedPicture decoded = DecodePicture(jpeg, "photo.jpg", c.mode);
        ASSERT_TRUE(decoded.Ok()) << c.width << " x " << c.height;
        EXPECT_EQ(decoded.readSize, c.decoded)
            << c.width << " x " << c.height << " " << FitModeName(c.mode);
        // "original" keeps only the corner it shows.
        const QSize kept =
            c.mode == FitMode::Original ? c.decoded.boundedTo(QSize(320, 240)) : c.decoded;
        EXPECT_EQ(decoded.image.size(), kept);
    }
}

struct TargetReductionCase
{
    PictureSize size;
    QSize decoded;
};

TEST_F(PictureFiles, ATargetSizeDecodesAJpegAsSmallAsItAllows)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(qRgb(90, 140, 200));
    const std::vector<std::uint8_t> jpeg = Encoded(image, "jpeg", 80);
    const PictureProbe probe = ProbePicture(jpeg, "photo.jpg");
    ASSERT_TRUE(probe.Ok());
    const TargetReductionCase cases[] = {
        {PictureSize{}, {1000, 750}},                     // needs 640 x 480: 1/4
        {{SizeKind::Pixels, 100, 75, 100}, {500, 375}},   // needs 200 x 150: 1/8
        {{SizeKind::Pixels, 200, 240, 100}, {500, 375}},  // fits 200 x 150: 1/8
        {{SizeKind::Percent, 320, 240, 10}, {1000, 750}}, // 400 x 300: 1/4
        {{SizeKind::Percent, 320, 240, 5}, {500, 375}},   // 200 x 150: 1/8
        {{SizeKind::Pixels, 320, 240, 100}, {1000, 750}}, // the panel's size
    };
    for (const TargetReductionCase& c : cases) {
        const DecodePlan plan = PlanDecode(probe, FitMode::Fit, c.size);
        EXPECT_EQ(plan.scaledSize, c.decoded) << PictureSizeName(c.size);
        const DecodedPicture decoded = DecodePicture(jpeg, probe, plan);
        ASSERT_TRUE(decoded.Ok());
        EXPECT_EQ(decoded.image.size(), c.decoded) << PictureSizeName(c.size);
    }
}

// Where the reduced picture still has twice the target's pixels each way, the result is the
// one the whole picture gives. Shown on a picture whose 8 x 8 blocks are flat, which the
// decoder reduces without any loss: 2560 x 1920 grays in tiles of 32 x 32, none alike.
TEST_F(PictureFiles, AReducedJpegGivesTheWholeDecodesResult)
{
    QImage tiles(2560, 1920, QImage::Format_Grayscale8);
    for (int y = 0; y < tiles.height(); ++y)
        for (int x = 0; x < tiles.width(); ++x)
            tiles.scanLine(y)[x] = static_cast<uchar>(((x / 32) * 37 + (y / 32) * 91) % 256);
    const std::vector<std::uint8_t> jpeg = Encoded(tiles, "jpeg", 100);
    const PictureProbe probe = ProbePicture(jpeg, "tiles.jpg");
    ASSERT_TRUE(probe.Ok());
    const DecodedPicture whole = DecodePicture(jpeg, probe, DecodePlan{});
    ASSERT_TRUE(whole.Ok());
    ASSERT_EQ(whole.image.size(), QSize(2560, 1920));
    const GrayPicture wholeGray = GrayFromImage(whole.image);

    const PictureSize sizes[] = {PictureSize{},                     // 1/4: 640 x 480
                                 {SizeKind::Pixels, 80, 60, 100},   // 1/8
                                 {SizeKind::Percent, 320, 240, 5}}; // 128 x 96 from 1/8
    for (const PictureSize& size : sizes) {
        for (DitherMode mode : {DitherMode::FloydSteinberg, DitherMode::Bayer}) {
            PictureOptions options;
            options.size = size;
            options.dither = mode;
            PictureImport reduced = PictureImport::FromBytes(jpeg, "tiles.jpg", options);
            ASSERT_TRUE(reduced.Ok());
            const QSize decodedAt = PlanDecode(probe, options.fit, size).scaledSize;
            EXPECT_TRUE(decodedAt.isValid() && decodedAt.width() < 2560) << PictureSizeName(size);
            const FitGeometry g = ComputeFit(
                2560, 1920, FittingFor(options.fit, size, wholeGray.width, wholeGray.height));
            const MonoPicture fromWhole = ConvertToOneBit(ScaleToFit(wholeGray, g), options);
            EXPECT_EQ(reduced.Convert(options), fromWhole)
                << PictureSizeName(size) << " " << DitherModeName(mode);
        }
    }
}

// A JPEG's bytes with an Exif block saying "turn a quarter clockwise to show" (orientation 6).
std::vector<std::uint8_t> WithOrientation6(std::vector<std::uint8_t> jpeg)
{
    const std::vector<std::uint8_t> exif = {
        0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0,    0,    'M', 'M',
        0x00, 0x2A, 0,    0,    0,   8, // big-endian, first IFD at 8
        0x00, 0x01,                     // one entry
        0x01, 0x12, 0x00, 0x03, 0,   0,   0,   1,   0x00, 0x06, 0,   0, // orientation, short, 6
        0,    0,    0,    0,                                            // no next IFD
    };
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    return jpeg;
}

TEST_F(PictureFiles, AJpegIsTurnedAsItsOrientationSays)
{
    // Stored 2000 x 1000, black on the left half: shown upright it is 1000 x 2000 with the
    // black on top.
    QImage image(2000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, 1000, 1000, Qt::black);
    PictureImport picture = PictureImport::FromBytes(WithOrientation6(Encoded(image, "jpeg", 90)),
                                                     "turned.jpg", FitMode::Fit);
    ASSERT_TRUE(picture.Ok()) << picture.ProblemMessage();
    EXPECT_EQ(picture.Width(), 1000);
    EXPECT_EQ(picture.Height(), 2000);
    const GrayPicture& fitted = picture.Fitted(FitMode::Fit);
    ASSERT_EQ(fitted.width, 120);
    ASSERT_EQ(fitted.height, 240);
    EXPECT_LT(fitted.Row(10)[60], 20);
    EXPECT_GT(fitted.Row(230)[60], 235);
}

// A PNG made of its signature and chunks with correct CRCs.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height)
{
    auto be32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
    };
    auto chunk = [&](std::vector<std::uint8_t>& out, const char* type,
                     const std::vector<std::uint8_t>& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::uint8_t b : body) {
            crc ^= b;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        be32(out, crc ^ 0xFFFFFFFFu);
    };
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, width);
    be32(ihdr, height);
    for (std::uint8_t b : {8, 2, 0, 0, 0}) ihdr.push_back(b); // 8-bit RGB
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    chunk(png, "IEND", {});
    return png;
}

TEST(JpegEnd, FindsWhereTheDataStops)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QPainter(&image).drawEllipse(5, 5, 40, 30);
    std::vector<std::uint8_t> jpeg = Encoded(image, "jpeg", 75);
    ASSERT_GT(jpeg.size(), 200u);
    EXPECT_FALSE(JpegEndsEarly(jpeg));
    for (std::size_t cut : {jpeg.size() - 1, jpeg.size() - 2, jpeg.size() / 2, std::size_t{30},
                            std::size_t{2}, std::size_t{1}, std::size_t{0}}) {
        const std::vector<std::uint8_t> part(jpeg.begin(), jpeg.begin() + static_cast<long>(cut));
        EXPECT_TRUE(JpegEndsEarly(part)) << "cut at " << cut;
    }
    // Bytes after the end-of-image marker (a camera's trailer) do not matter, even when
    // they look like markers.
    std::vector<std::uint8_t> trailer = jpeg;
    for (std::uint8_t b : {0xFF, 0xDA, 0x00, 0x08, 0x12, 0x34}) trailer.push_back(b);
    EXPECT_FALSE(JpegEndsEarly(trailer));
    // Restart markers and stuffed bytes inside the scan are part of it.
    const std::vector<std::uint8_t> scan = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x12, 0xFF,
                                            0x00, 0x34, 0xFF, 0xD3, 0x56, 0xFF, 0xFF, 0xD9};
    EXPECT_FALSE(JpegEndsEarly(scan));
    EXPECT_TRUE(JpegEndsEarly(std::vector<std::uint8_t>(scan.begin(), scan.end() - 1)));
}

TEST(PngEnd, FindsChunksThatRunPastTheEnd)
{
    const std::vector<std::uint8_t> png = PngClaiming(3, 2);
    EXPECT_FALSE(PngEndsEarly(png));
    // Cut inside the IDAT chunk (signature 8, IHDR 25, IDAT 21 from 33 on): in its data, in its
    // header, and with its header whole but not the rest (found by the fuzzer: the walk went
    // on past the end).
    for (std::size_t cut : {std::size_t{50}, std::size_t{43}, std::size_t{41}, std::size_t{40},
                            std::size_t{30}, std::size_t{7}})
        EXPECT_TRUE(PngEndsEarly(
            std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(cut))))
            << "cut at " << cut;
    // Cut between chunks, before IEND: left to the reader.
    EXPECT_FALSE(PngEndsEarly(std::vector<std::uint8_t>(png.begin(), png.end() - 12)));
    // Anything after IEND does not matter.
    std::vector<std::uint8_t> trailer = png;
    const std::uint8_t after[] = {0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't'};
    trailer.insert(trailer.end(), std::begin(after), std::end(after));
    EXPECT_FALSE(PngEndsEarly(trailer));
    // A text chunk claiming 1 963 261 989 bytes in a file of a few hundred (found by the
    // fuzzer: the reader asked for all of it before reading any).
    std::vector<std::uint8_t> claims(png.begin(), png.end() - 12);
    const std::uint8_t text[] = {0x75, 0x04, 0x2A, 0x25, 't', 'E', 'X', 't', 'd', 'a', 't', 'e'};
    claims.insert(claims.end(), std::begin(text), std::end(text));
    EXPECT_TRUE(PngEndsEarly(claims));
    const PictureImport refused = PictureImport::FromBytes(claims, "claims.png");
    EXPECT_EQ(refused.ProblemMessage(),
              "Cannot import \"claims.png\": the picture is damaged or cut short (the PNG data "
              "ends early).");
}

TEST(CutShort, GifsAndBitmapsAreCutAnywhereBeforeTheirLastPixel)
{
    // The GIF's first picture ends one byte before the file (its trailer): every shorter
    // cut loses part of it, that one does not.
    const std::vector<std::uint8_t> gif = ReadBytes(FixturePath("marked-48x32.gif"));
    ASSERT_GT(gif.size(), 100u);
    EXPECT_FALSE(GifEndsEarly(gif));
    EXPECT_FALSE(GifEndsEarly(std::vector<std::uint8_t>(gif.begin(), gif.end() - 1)));
    for (std::size_t cut = 0; cut + 1 < gif.size(); ++cut)
        EXPECT_TRUE(GifEndsEarly(
            std::vector<std::uint8_t>(gif.begin(), gif.begin() + static_cast<long>(cut))))
            << "cut at " << cut;

    // Uncompressed bitmaps of one and of 32 bits a pixel, top-down and bottom-up.
    QImage colour = PhotoLike(21, 13);
    for (const QImage& image : {colour.convertToFormat(QImage::Format_Mono), colour,
                                colour.convertToFormat(QImage::Format_ARGB32)}) {
        const std::vector<std::uint8_t> bmp = Encoded(image, "bmp");
        EXPECT_FALSE(BmpEndsEarly(bmp));
        for (std::size_t cut = 0; cut < bmp.size(); ++cut)
            EXPECT_TRUE(BmpEndsEarly(
                std::vector<std::uint8_t>(bmp.begin(), bmp.begin() + static_cast<long>(cut))))
                << "depth " << image.depth() << ", cut at " << cut;
    }
}

struct CutCase
{
    const char* name;
    std::vector<std::uint8_t> whole;
    std::string reason; // empty: the reader's own
};

TEST_F(PictureFiles, PicturesCutInHalfAreRefusedInEveryFormat)
{
    const QImage photo = PhotoLike(120, 90);
    const CutCase cases[] = {
        {"cut.png", Encoded(photo, "png"), "the PNG data ends early"},
        {"cut.jpg", Encoded(photo, "jpeg", 90), "the JPEG data ends early"},
        {"cut.gif", ReadBytes(FixturePath("marked-48x32.gif")), "the GIF data ends early"},
        {"cut.bmp", Encoded(photo, "bmp"), "the bitmap holds fewer pixels than its header says"},
        {"cut.webp", Encoded(photo, "webp", 80), ""},
        {"cut.tiff", Encoded(photo, "tiff"), ""},
        {"cut.ppm", Encoded(photo, "ppm"), ""},
        {"cut.pgm", Encoded(photo.convertToFormat(QImage::Format_Grayscale8), "pgm"), ""},
    };
    for (const CutCase& c : cases) {
        ASSERT_TRUE(PictureImport::FromBytes(c.whole, c.name).Ok()) << c.name;
        const std::vector<std::uint8_t> half(
            c.whole.begin(), c.whole.begin() + static_cast<long>(c.whole.size() / 2));
        const PictureImport cut = PictureImport::FromBytes(half, c.name);
        EXPECT_EQ(cut.Problem().error, PictureError::Damaged)
            << c.name << ": " << cut.ProblemMessage();
        if (!c.reason.empty()) {
            EXPECT_EQ(cut.Problem().detail, c.reason) << c.name;
        }
    }
}

struct RefusedCase
{
    const char* name;
    std::vector<std::uint8_t> bytes;
    PictureError error;
    std::string message;
};

TEST_F(PictureFiles, DamagedCutShortHugeAndForeignFilesAreRefusedWithAMessage)
{
    const std::vector<std::uint8_t> png = Encoded(PhotoLike(200, 150), "png");
    std::vector<std::uint8_t> damagedPng = png;
    // Scramble the compressed pixels (the CRCs no longer match either).
    for (std::size_t i = 60; i < 120; ++i) damagedPng[i] ^= 0x5A;
    const std::vector<std::uint8_t> jpeg = Encoded(PhotoLike(300, 200), "jpeg", 85);
    const std::vector<std::uint8_t> cutJpeg(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    const std::string text = "shopping list: bread, milk\n";
    const std::vector<std::uint8_t> notes(text.begin(), text.end());

    const std::string damaged = "the picture is damaged or cut short";
    const RefusedCase cases[] = {
        {"damaged.png", damagedPng, PictureError::Damaged,
         "Cannot import \"damaged.png\": " + damaged + " (Unable to read image data)."},
        {"cut.jpg", cutJpeg, PictureError::Damaged,
         "Cannot import \"cut.jpg\": " + damaged + " (the JPEG data ends early)."},
        {"huge.png", PngClaiming(100000, 100000), PictureError::TooManyPixels,
         "Cannot import \"huge.png\": the picture claims 100000 x 100000 pixels; pictures of "
         "more than 100 megapixels are not opened."},
        {"notes.txt", notes, PictureError::Unsupported,
         "Cannot import \"notes.txt\": it is not a picture in a format Quillon reads (PNG, "
         "JPEG, GIF, BMP, PBM, PGM, PPM, WebP, TIFF or SVG)."},
        // Qt reads icons, but they are not among the pictures offered.
        {"icon.ico", Encoded(PhotoLike(32, 32), "ico"), PictureError::Unsupported, ""},
        // Named as a picture, but nothing in it is one.
        {"notes.png", notes, PictureError::Damaged, ""},
        {"empty.png", {}, PictureError::Damaged, ""},
    };
    for (const RefusedCase& c : cases) {
        const std::string path = WriteBytes(dir, c.name, c.bytes);
        PictureImport picture = PictureImport::Open(path);
        EXPECT_FALSE(picture.Ok()) << c.name;
        EXPECT_EQ(picture.Problem().error, c.error) << c.name << ": " << picture.ProblemMessage();
        if (!c.message.empty()) {
            EXPECT_EQ(picture.ProblemMessage(), c.message);
        }
        EXPECT_EQ(
            picture.ProblemMessage().rfind("Cannot import \"" + std::string(c.name) + "\": ", 0),
            0u);
        EXPECT_TRUE(picture.Convert(PictureOptions{}).IsEmpty()) << c.name;
    }
}

TEST_F(PictureFiles, MissingFilesAndFoldersAreRefused)
{
    PictureImport missing = PictureImport::Open(dir.filePath("gone.png").toStdString());
    EXPECT_EQ(missing.Problem().error, PictureError::Missing);
    EXPECT_EQ(missing.ProblemMessage(), "Cannot import \"gone.png\": the file does not exist.");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    PictureImport folder = PictureImport::Open(dir.filePath("folder.png").toStdString());
    EXPECT_EQ(folder.ProblemMessage(), "Cannot import \"folder.png\": the file cannot be read.");
}

TEST(PictureLimits, ThePixelLimitIsCheckedFromTheHeader)
{
    // With a limit of 1000 pixels: 40 x 25 is read, 41 x 25 refused before decoding (its
    // pixel data would not even be enough).
    DecodeLimits limits;
    limits.maxPixels = 1000;
    QImage fits(40, 25, QImage::Format_RGB32);
    fits.fill(Qt::gray);
    EXPECT_TRUE(
        PictureImport::FromBytes(Encoded(fits, "png"), "fits.png", FitMode::Fit, limits).Ok());
    const PictureImport over =
        PictureImport::FromBytes(PngClaiming(41, 25), "over.png", FitMode::Fit, limits);
    EXPECT_EQ(over.Problem().error, PictureError::TooManyPixels);
    EXPECT_EQ(over.Problem().claimedWidth, 41);
}

TEST_F(PictureFiles, TheFormatComesFromTheContentBeforeTheName)
{
    // A PNG named .jpg is read as the PNG it is.
    const MonoPicture marked = MarkedMono(320, 240);
    const std::string path = WriteBytes(dir, "misnamed.jpg", Encoded(ColourOfMono(marked), "png"));
    PictureImport picture = PictureImport::Open(path);
    ASSERT_TRUE(picture.Ok()) << picture.ProblemMessage();
    EXPECT_EQ(picture.Format(), "png");
    EXPECT_EQ(picture.Convert(PictureOptions{}), marked);
}

// The formats told by their first bytes, without asking every reader, are the ones Qt's
// readers tell from the same bytes.
TEST_F(PictureFiles, FormatsToldFromTheFirstBytesAreTheReadersOwn)
{
    const QImage photo = PhotoLike(40, 30);
    for (const char* format : {"jpeg", "png", "gif", "webp", "tiff", "bmp", "pbm", "pgm", "ppm"}) {
        if (!QImageWriter::supportedImageFormats().contains(format)) continue;
        const std::vector<std::uint8_t> bytes = Encoded(photo, format);
        QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        const QByteArray readers = QImageReader::imageFormat(&buffer);
        const PictureProbe probe = ProbePicture(bytes, "unnamed");
        ASSERT_TRUE(probe.Ok()) << format;
        EXPECT_EQ(probe.format, readers) << format;
        EXPECT_EQ(probe.stored, QSize(40, 30)) << format;
    }
}

TEST_F(PictureFiles, APhotographIsDitheredAndEachModeDecodesWhatItNeeds)
{
    PictureImport photo = PictureImport::FromBytes(Encoded(PhotoLike(2000, 1500), "jpeg", 90),
                                                   "photo.jpg", FitMode::Fit);
    ASSERT_TRUE(photo.Ok());
    EXPECT_EQ(photo.DitherFor(PictureOptions{}), DitherMode::FloydSteinberg);
    const FitMode modes[] = {FitMode::Fit, FitMode::Fill, FitMode::Stretch, FitMode::Original};
    std::vector<MonoPicture> results;
    for (FitMode mode : modes) {
        PictureOptions options;
        options.fit = mode;
        results.push_back(photo.Convert(options));
        const MonoPicture& out = results.back();
        EXPECT_EQ(out.width, 320) << FitModeName(mode);
        EXPECT_EQ(out.height, 240) << FitModeName(mode);
        // A photograph with light and dark parts: neither all black nor all white (its
        // top-left corner alone is dark).
        if (mode == FitMode::Original) continue;
        const int white = WhiteCount(out);
        EXPECT_GT(white, 320 * 240 / 10) << FitModeName(mode);
        EXPECT_LT(white, 320 * 240 * 9 / 10) << FitModeName(mode);
    }
    // The same options give the same bits again after the other modes were decoded.
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        PictureOptions options;
        options.fit = modes[i];
        EXPECT_EQ(photo.Convert(options), results[i]) << FitModeName(modes[i]);
    }
}

} // namespace
