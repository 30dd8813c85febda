#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/ItfEncoder.h"
#include "support/BarcodeReader.h"

namespace {

constexpr size_t FrameBytes = 9600; // the preview writes into a whole panel frame

// A white frame with the quiet zone and start pattern in byte 0, as the preview prepares it.
std::vector<unsigned char> PreparedFrame()
{
    std::vector<unsigned char> frame(FrameBytes, 0xFF);
    frame[0] = 0xF5;
    return frame;
}

int Encode(const char* text, std::vector<unsigned char>& strip)
{
    ItfPatterns patterns;
    InitItfPatterns(patterns);
    return EncodeItf(patterns, text, strip.data(), strip.size());
}

bool White(const std::vector<unsigned char>& strip, int module)
{
    return (strip[module / 8] >> (7 - module % 8)) & 1;
}

TEST(ItfEncoder, StripBytes)
{
    struct StripCase
    {
        const char* text;
        std::vector<unsigned char> bytes; // then 0xFF to the end of the frame
    };
    const StripCase cases[] = {
        {"12", {0xF5, 0x2D, 0x4C, 0xBF}},
        {"1", {0xF5, 0x69, 0x2C, 0xBF}}, // padded to 01
        {"1234", {0xF5, 0x2D, 0x4C, 0x96, 0xB2}},
        // Every digit as bars and as spaces, laid out by hand from the symbology's table.
        {"0123456789", {0xF5, 0x69, 0x2D, 0x9A, 0x96, 0x9A, 0x52, 0x5B, 0x2D, 0x34, 0xBF}},
        {"1032547698", {0xF5, 0x2B, 0x64, 0x9A, 0xB2, 0x9A, 0xD6, 0xC9, 0x65, 0x34, 0xBF}},
    };
    for (const StripCase& c : cases) {
        std::vector<unsigned char> frame = PreparedFrame();
        frame[FrameBytes - 1] = 0x00; // the encoder whitens the strip to its end
        ASSERT_EQ(Encode(c.text, frame), ItfOk) << c.text;
        for (size_t i = 0; i < FrameBytes; ++i) {
            const unsigned char want = i < c.bytes.size() ? c.bytes[i] : 0xFF;
            ASSERT_EQ(frame[i], want) << c.text << ", byte " << i;
        }
    }
}

TEST(ItfEncoder, TwentyFourDigitsEndAtModule179)
{
    std::vector<unsigned char> frame = PreparedFrame();
    ASSERT_EQ(Encode("123456789012345678901234", frame), ItfOk);
    // Stop pattern: wide bar, narrow space, narrow bar; then white.
    EXPECT_FALSE(White(frame, 176));
    EXPECT_FALSE(White(frame, 177));
    EXPECT_TRUE(White(frame, 178));
    EXPECT_FALSE(White(frame, 179));
    for (int m = 180; m < 320; ++m) ASSERT_TRUE(White(frame, m)) << m;
}

TEST(ItfEncoder, RejectsAndLeavesTheStripAlone)
{
    struct Rejected
    {
        const char* name;
        std::string text;
        size_t stripBytes;
    };
    const Rejected cases[] = {
        {"letter", "12a4", FrameBytes},
        {"sign", "-12", FrameBytes},
        {"the character after 9", "12:4", FrameBytes},
        {"the character before 0", "/234", FrameBytes},
        {"space at the end", "1234 ", FrameBytes},
        {"99 digits, 100 once padded", std::string(99, '7'), FrameBytes},
        {"100 digits", std::string(100, '7'), FrameBytes},
        {"strip too short", "12345678", 8}, // needs 8 + 56 + 4 modules, 9 bytes
    };
    for (const Rejected& c : cases) {
        std::vector<unsigned char> frame = PreparedFrame();
        frame.resize(c.stripBytes);
        const std::vector<unsigned char> before = frame;
        EXPECT_EQ(Encode(c.text.c_str(), frame), ItfRejected) << c.name;
        EXPECT_EQ(frame, before) << c.name;
    }
    std::vector<unsigned char> frame = PreparedFrame();
    ItfPatterns patterns;
    InitItfPatterns(patterns);
    EXPECT_EQ(EncodeItf(patterns, nullptr, frame.data(), frame.size()), ItfRejected);
}

TEST(ItfEncoder, LongestTextsFit)
{
    for (size_t digits : {97, 98}) {
        const std::string text(digits, '3');
        std::vector<unsigned char> strip(88, 0xFF); // 8 + 7 x 98 + 4 = 698 modules
        strip[0] = 0xF5;
        EXPECT_EQ(Encode(text.c_str(), strip), ItfOk) << digits;
        EXPECT_FALSE(White(strip, 697)) << digits; // last bar of the stop pattern
        EXPECT_TRUE(White(strip, 698)) << digits;
    }
}

// The strips read back as their digits with a real reader, a leading 0 added to odd counts;
// every digit is read once as bars and once as spaces.
TEST(ItfEncoder, ReaderReadsTheDigits)
{
    struct ReadCase
    {
        std::string text;
        std::string digits;
    };
    const ReadCase cases[] = {
        {"123456", "123456"},
        {"12345", "012345"},
        {"0123456789", "0123456789"},
        {"1032547698", "1032547698"},
        {"9876543", "09876543"},
        {"123456789012345678901234", "123456789012345678901234"},
        {std::string(97, '5'), "0" + std::string(97, '5')},
    };
    for (const ReadCase& c : cases) {
        const std::string& text = c.text;
        const std::string& expected = c.digits;
        std::vector<unsigned char> frame = PreparedFrame();
        ASSERT_EQ(Encode(text.c_str(), frame), ItfOk) << text;
        ModuleRows strip;
        strip.bits = frame.data();
        strip.bytesPerRow = 40;
        strip.modules = 8 + 7 * static_cast<int>(expected.size()) + 4;
        strip.rows = 1;
        strip.darkBit = 0;
        // Two pixels a module and 60 high, as the preview draws it, with room around it.
        const ReadResult read =
            ReadWithZxing(RenderModules(strip, 2, 60, 10), ZXing::BarcodeFormat::ITF);
        EXPECT_TRUE(read.found) << text << ": " << read.error;
        EXPECT_EQ(read.bytes, expected) << text;
    }
}

} // namespace
