// Raw panel files: the header offset, the wire bytes after it, and files that are too long,
// too short or odd.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <vector>

#include "panel/RawPanelFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A raw file: a header of offset bytes whose byte 1 is the offset, then the image bytes.
Bytes RawFile(std::uint8_t offset, std::size_t imageBytes, std::uint8_t fill)
{
    Bytes b(offset, 0x77);
    if (b.size() >= 2) b[1] = offset;
    b.resize(offset + imageBytes, fill);
    return b;
}

std::size_t CountOf(const PanelFrame& f, std::uint8_t v)
{
    return static_cast<std::size_t>(std::count(f.begin(), f.end(), v));
}

} // namespace

TEST(RawPanelFile, ImageBytesFillTheFrameFromItsStart)
{
    struct Case
    {
        const char* what;
        std::uint8_t offset;
        std::size_t imageBytes;
        std::uint8_t fill;
        std::size_t blackFrameBytes; // all others white
    };
    const Case cases[] = {
        {"whole white screen", 10, 19200, 0xAA, 0},
        {"whole black screen", 10, 19200, 0x55, 9600},
        {"top half", 10, 9600, 0x55, 4800},
        {"odd last byte ignored", 10, 9601, 0x55, 4800},
        {"image part cut to one screen", 10, 24990, 0x55, 9600},
        {"no image bytes", 10, 0, 0x55, 0},
        {"bytes that are no wire code", 2, 19200, 0x00, 9600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RawPanelImage image = DecodeRawPanelFile(RawFile(c.offset, c.imageBytes, c.fill));
        ASSERT_EQ(image.status, LoadStatus::Loaded);
        EXPECT_EQ(CountOf(image.frame, 0x00), c.blackFrameBytes);
        EXPECT_EQ(CountOf(image.frame, 0xFF), 9600 - c.blackFrameBytes);
    }
    // 9600 image bytes are rows 0 to 119.
    const RawPanelImage half = DecodeRawPanelFile(RawFile(10, 9600, 0x55));
    EXPECT_EQ(half.frame[119 * 40 + 39], 0x00);
    EXPECT_EQ(half.frame[120 * 40], 0xFF);
    // Each pair of image bytes is one frame byte, high nibble first.
    Bytes mixed = RawFile(4, 4, 0xAA);
    mixed[4] = ExpandNibble(0xA);
    mixed[5] = ExpandNibble(0x5);
    mixed[6] = 0x54; // none of the codes: four black pixels
    EXPECT_EQ(DecodeRawPanelFile(mixed).frame[0], 0xA5);
    EXPECT_EQ(DecodeRawPanelFile(mixed).frame[1], 0x0F);
}

TEST(RawPanelFile, LengthAndOffsetLimits)
{
    const Bytes longest = RawFile(10, 25000 - 10, 0xAA);
    const Bytes tooLong = RawFile(10, 25001 - 10, 0xAA);
    Bytes offsetPastEnd = RawFile(10, 0, 0);
    offsetPastEnd[1] = 11;
    EXPECT_EQ(DecodeRawPanelFile(longest).status, LoadStatus::Loaded);
    EXPECT_EQ(DecodeRawPanelFile(tooLong).status, LoadStatus::TooLong);
    EXPECT_EQ(DecodeRawPanelFile(Bytes{}).status, LoadStatus::BadFormat);
    EXPECT_EQ(DecodeRawPanelFile(Bytes{0x01}).status, LoadStatus::BadFormat);
    EXPECT_EQ(DecodeRawPanelFile(offsetPastEnd).status, LoadStatus::BadFormat);
    EXPECT_EQ(DecodeRawPanelFile(RawFile(10, 0, 0)).status, LoadStatus::Loaded);
    // A picture document of the wire type holding a full screen is a raw file as well.
    Bytes wireDocument = RawFile(10, 19200, 0x55);
    wireDocument[0] = 0x01;
    EXPECT_EQ(CountOf(DecodeRawPanelFile(wireDocument).frame, 0x00), 9600u);
}

TEST(RawPanelFile, FilesOnDisk)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("panel.bin").toStdString();
    const Bytes black = RawFile(10, 19200, 0x55);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(black.data()),
               static_cast<std::streamsize>(black.size()));
    const RawPanelImage read = ReadRawPanelFile(path);
    EXPECT_EQ(read.status, LoadStatus::Loaded);
    EXPECT_EQ(CountOf(read.frame, 0x00), 9600u);

    EXPECT_EQ(ReadRawPanelFile(dir.filePath("none.bin").toStdString()).status, LoadStatus::Missing);
    EXPECT_EQ(ReadRawPanelFile(dir.path().toStdString()).status, LoadStatus::Unreadable);
    // Whatever went wrong, the frame handed back is white.
    EXPECT_EQ(CountOf(ReadRawPanelFile(dir.path().toStdString()).frame, 0xFF), 9600u);
}

TEST(RawPanelFile, WrittenScreensReadBackTheSame)
{
    QTemporaryDir dir;
    // Every byte value in every position class, and pixels at the corners.
    PanelFrame pattern;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<std::uint8_t>(i * 7 + i / 40);
    PanelFrame white;
    white.fill(0xFF);
    PanelFrame corners = white;
    corners.front() = 0x7F;
    corners.back() = 0xFE;
    const PanelFrame frames[] = {pattern, white, corners};
    for (const PanelFrame& frame : frames) {
        const Bytes bytes = EncodeRawPanelFile(frame);
        ASSERT_EQ(bytes.size(), 19202u);
        EXPECT_EQ(bytes[0], 0x00);
        EXPECT_EQ(bytes[1], 0x02);
        EXPECT_EQ(DecodeRawPanelFile(bytes).frame, frame);

        const std::string path = dir.filePath("screen.bin").toStdString();
        ASSERT_TRUE(WriteRawPanelFile(path, frame).ok);
        const RawPanelImage read = ReadRawPanelFile(path);
        EXPECT_EQ(read.status, LoadStatus::Loaded);
        EXPECT_EQ(read.frame, frame);
    }
    // White is 0xAA on the wire, and the first pixel of the corner frame black.
    EXPECT_EQ(EncodeRawPanelFile(white)[2], 0xAA);
    EXPECT_EQ(EncodeRawPanelFile(corners)[2], 0x6A);
    EXPECT_FALSE(WriteRawPanelFile(dir.filePath("no/such/folder.bin").toStdString(), white).ok);
}
