// Picture documents: the bytes written for the canvas and for a segment, and reading them
// back, including files that are damaged or made up.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/ZelFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A canvas whose pixels all differ from their neighbours' in some pattern.
PanelFrame PatternFrame()
{
    PanelFrame frame;
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::uint8_t>((i * 37 + (i / 40) * 11) ^ 0x5A);
    return frame;
}

int PixelOf(const PanelFrame& frame, int x, int y)
{
    if (x < 0 || x >= kPanelWidth || y < 0 || y >= kPanelHeight) return 0;
    return (frame[static_cast<std::size_t>(y) * 40 + x / 8] >> (7 - x % 8)) & 1;
}

int BitOf(const std::uint8_t* bytes, int i)
{
    return (bytes[i / 8] >> (7 - i % 8)) & 1;
}

Bytes Header(std::uint8_t type, std::uint8_t length, int left, int top, int right, int bottom)
{
    Bytes b = {type, length};
    for (int v : {left, top, right, bottom}) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    b.resize(length < 10 ? 10 : length, 0);
    return b;
}

} // namespace

TEST(ZelWrite, FullScreenIsTheHeaderAndTheWholeFrame)
{
    const PanelFrame canvas = PatternFrame();
    const Bytes doc = WriteZelFile(canvas, std::nullopt);
    ASSERT_EQ(doc.size(), 9610u);
    EXPECT_EQ(Bytes(doc.begin(), doc.begin() + 10),
              (Bytes{0x02, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x40, 0x01, 0xF0, 0x00}));
    EXPECT_TRUE(std::equal(canvas.begin(), canvas.end(), doc.begin() + 10));
}

TEST(ZelWrite, SegmentHoldsItsSquareOfTheCanvas)
{
    const PanelFrame canvas = PatternFrame();
    const Bytes doc = WriteZelFile(canvas, ZelSegment{40, 8, 32, 32});
    ASSERT_EQ(doc.size(), 138u);
    EXPECT_EQ(Bytes(doc.begin(), doc.begin() + 10),
              (Bytes{0x02, 0x0A, 0x28, 0x00, 0x08, 0x00, 0x48, 0x00, 0x28, 0x00}));
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            ASSERT_EQ(BitOf(doc.data() + 10 + 4 * r, c), PixelOf(canvas, 40 + c, 8 + r))
                << "row " << r << " column " << c;
}

TEST(ZelWrite, ExtractRowIsBitExactAtAnyColumn)
{
    const PanelFrame canvas = PatternFrame();
    // Aligned, unaligned, at the right edge (where pixels past the row count as 0) and left
    // of the frame.
    for (int column : {0, 1, 7, 8, 37, 288, 300, 319, -5}) {
        SCOPED_TRACE(column);
        std::uint8_t out[5] = {};
        ExtractRow(canvas, 17, column, 5, out);
        for (int i = 0; i < 40; ++i) ASSERT_EQ(BitOf(out, i), PixelOf(canvas, column + i, 17)) << i;
    }
    // At x = 37 output bit 7 of the first byte is canvas column 37.
    std::uint8_t out[4];
    ExtractRow(canvas, 8, 37, 4, out);
    EXPECT_EQ(out[0] >> 7, PixelOf(canvas, 37, 8));
}

TEST(ZelWrite, SegmentCutAtTheCanvasEdgeReadsBackRowForRow)
{
    const PanelFrame canvas = PatternFrame();
    // Typed coordinates beyond the usual range: the rectangle ends at the canvas edges and
    // the rows are as wide as the header says.
    const Bytes doc = WriteZelFile(canvas, ZelSegment{296, 220, 32, 32});
    const ZelDocument read = ReadZelFile(doc);
    ASSERT_EQ(read.status, LoadStatus::Loaded);
    EXPECT_EQ(read.header.right, 320);
    EXPECT_EQ(read.header.bottom, 240);
    EXPECT_EQ(doc.size(), 10u + 20 * 3);
    PanelFrame image{};
    image.fill(0xFF);
    PlaceZelRows(read, image);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 24; ++c)
            ASSERT_EQ(PixelOf(image, c, r), PixelOf(canvas, 296 + c, 220 + r));

    // Negative coordinates give an empty rectangle, not a crash.
    const Bytes odd = WriteZelFile(canvas, ZelSegment{-5, -3, 32, 32});
    EXPECT_EQ(ReadZelFile(odd).status, LoadStatus::Loaded);
}

TEST(ZelRead, SegmentComesBackIntoTheTopLeftCorner)
{
    const PanelFrame canvas = PatternFrame();
    const ZelDocument read = ReadZelFile(WriteZelFile(canvas, ZelSegment{40, 8, 32, 32}));
    ASSERT_EQ(read.status, LoadStatus::Loaded);
    EXPECT_EQ(read.header.left, 40);
    EXPECT_EQ(read.header.top, 8);
    EXPECT_EQ(read.header.Width(), 32);
    EXPECT_EQ(read.header.Height(), 32);

    PanelFrame image{}; // all black outside the corner
    PlaceZelRows(read, image);
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x) {
            const int expected = x < 32 && y < 32 ? PixelOf(canvas, 40 + x, 8 + y) : 0;
            ASSERT_EQ(PixelOf(image, x, y), expected) << x << ", " << y;
        }

    // A full-screen document fills every row.
    const ZelDocument full = ReadZelFile(WriteZelFile(canvas, std::nullopt));
    PanelFrame all{};
    PlaceZelRows(full, all);
    EXPECT_EQ(all, canvas);
}

TEST(ZelRead, WireBodyDecodesWithStrayBytesAsBlack)
{
    // A 32 x 32 segment in the wire layout: 256 body bytes for 128 packed ones.
    Bytes doc = Header(ZEL_TYPE_WIRE, 10, 0, 0, 32, 32);
    std::vector<std::uint8_t> packed(128);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        packed[i] = static_cast<std::uint8_t>(i * 29 + 3);
        doc.push_back(ExpandNibble(packed[i] >> 4));
        doc.push_back(ExpandNibble(packed[i] & 15));
    }
    ASSERT_EQ(doc.size(), 266u);
    // Bytes that are none of the sixteen codes, in either half of a packed byte.
    doc[10 + 2 * 5] = 0x00;
    doc[10 + 2 * 6 + 1] = 0xFF;
    doc[10 + 2 * 7] = 0x54;
    packed[5] &= 0x0F;
    packed[6] &= 0xF0;
    packed[7] &= 0x0F;

    const ZelDocument read = ReadZelFile(doc);
    ASSERT_EQ(read.status, LoadStatus::Loaded);
    EXPECT_EQ(read.packed, packed);

    // An odd last byte is ignored; a body beyond 19200 bytes is cut there.
    doc.push_back(0xAA);
    EXPECT_EQ(ReadZelFile(doc).packed.size(), 128u);
    Bytes big = Header(ZEL_TYPE_WIRE, 10, 0, 0, 320, 240);
    big.resize(10 + 24000, 0xAA);
    EXPECT_EQ(ReadZelFile(big).packed.size(), 9600u);
}

TEST(ZelRead, BadDocumentsAreRefusedAndOthersAreCut)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        LoadStatus status;
    };
    Bytes longest = Header(ZEL_TYPE_PACKED, 10, 0, 0, 320, 240);
    longest.resize(25000, 0xFF);
    Bytes tooLong = longest;
    tooLong.push_back(0xFF);
    Bytes shortHeader = Header(ZEL_TYPE_PACKED, 12, 0, 0, 8, 1);
    shortHeader.resize(11);
    const Case cases[] = {
        {"empty", {}, LoadStatus::BadFormat},
        {"one byte", {0x02}, LoadStatus::BadFormat},
        {"header length 0", Header(2, 0, 0, 0, 8, 8), LoadStatus::BadFormat},
        {"header length 9", Header(2, 9, 0, 0, 8, 8), LoadStatus::BadFormat},
        {"header length 13", Header(2, 13, 0, 0, 8, 8), LoadStatus::BadFormat},
        {"header length 255", Header(2, 255, 0, 0, 8, 8), LoadStatus::BadFormat},
        {"header cut short", shortHeader, LoadStatus::BadFormat},
        {"header only", Header(2, 10, 0, 0, 8, 8), LoadStatus::Loaded},
        {"header length 12", Header(2, 12, 0, 0, 8, 8), LoadStatus::Loaded},
        {"25000 bytes", longest, LoadStatus::Loaded},
        {"25001 bytes", tooLong, LoadStatus::TooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZelDocument read = ReadZelFile(c.bytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_LE(read.packed.size(), 9600u);
    }
    // The body starts after a 12-byte header; a long packed body is cut to one frame.
    Bytes twelve = Header(ZEL_TYPE_PACKED, 12, 0, 0, 8, 1);
    twelve.push_back(0x3C);
    EXPECT_EQ(ReadZelFile(twelve).packed, Bytes{0x3C});
    EXPECT_EQ(ReadZelFile(longest).packed.size(), 9600u);
}

TEST(ZelRead, HugeOrBackwardRectanglesStayInsideTheFrame)
{
    struct Case
    {
        int left, top, right, bottom;
        int copiedRows, copiedBytes; // of the top-left corner
    };
    const Case cases[] = {
        {0, 0, 65535, 65535, 240, 40}, // wider and taller than the canvas
        {0, 0, 640, 8, 8, 40},         // two canvas widths a row
        {100, 0, 20, 5, 0, 0},         // right left of left
        {0, 200, 8, 100, 0, 0},        // bottom above top
        {0, 0, 7, 240, 0, 0},          // narrower than a byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.left << "," << c.top << "," << c.right << "," << c.bottom);
        Bytes doc = Header(ZEL_TYPE_PACKED, 10, c.left, c.top, c.right, c.bottom);
        for (int i = 0; i < 9600; ++i) doc.push_back(static_cast<std::uint8_t>(i % 251));
        const ZelDocument read = ReadZelFile(doc);
        ASSERT_EQ(read.status, LoadStatus::Loaded);
        PanelFrame image;
        image.fill(0x81);
        PlaceZelRows(read, image);
        const std::size_t stride = static_cast<std::size_t>(read.header.Width() / 8);
        for (int r = 0; r < kPanelHeight; ++r)
            for (int i = 0; i < 40; ++i) {
                const bool copied = r < c.copiedRows && i < c.copiedBytes;
                const std::size_t from = r * stride + i;
                const int expected =
                    !copied ? 0x81 : (from < read.packed.size() ? read.packed[from] : 0xFF);
                ASSERT_EQ(image[static_cast<std::size_t>(r) * 40 + i], expected) << r << " " << i;
            }
    }
}
