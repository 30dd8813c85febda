// The two panel layouts and the conversions between them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "panel/EinkBitMap.h"
#include "panel/PanelFormats.h"

namespace {

// Reads the first two bytes of table entry v as they lie in memory, so the checks below pin down
// the stored byte order and not just the entry's value.
std::vector<std::uint8_t> TableBytes(const EinkBitMap& p, unsigned v)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&p.m_expandTable[v]);
    return {bytes[0], bytes[1]};
}

} // namespace

TEST(PanelFormats, NibbleExpansionAndTableOrder)
{
    // Each nibble bit becomes two bits, 1 as 10 and 0 as 01, highest bit first: nibble 0x9 (1001)
    // gives 10 01 01 10, which is 0x96.
    const std::uint8_t expected[16] = {0x55, 0x56, 0x59, 0x5A, 0x65, 0x66, 0x69, 0x6A,
                                       0x95, 0x96, 0x99, 0x9A, 0xA5, 0xA6, 0xA9, 0xAA};
    for (unsigned n = 0; n < 16; ++n) EXPECT_EQ(ExpandNibble(n), expected[n]) << n;

    const auto panel = std::make_unique<EinkBitMap>();
    using Bytes = std::vector<std::uint8_t>;
    EXPECT_EQ(TableBytes(*panel, 0x00), (Bytes{0x55, 0x55}));
    EXPECT_EQ(TableBytes(*panel, 0xFF), (Bytes{0xAA, 0xAA}));
    // The high nibble's code comes first: 0xF0 gives 0xAA then 0x55, and 0xA5 gives 0x99 then
    // 0x66.
    EXPECT_EQ(TableBytes(*panel, 0xF0), (Bytes{0xAA, 0x55}));
    EXPECT_EQ(TableBytes(*panel, 0x80), (Bytes{0x95, 0x55}));
    EXPECT_EQ(TableBytes(*panel, 0xA5), (Bytes{0x99, 0x66}));
}

TEST(PanelFormats, UniformFramesGiveUniformWireImages)
{
    const auto panel = std::make_unique<EinkBitMap>();
    for (auto [frameByte, wireByte] :
         {std::pair<int, int>{0xFF, kWireWhite4}, {0x00, kWireBlack4}}) {
        panel->m_panelFrame.fill(static_cast<std::uint8_t>(frameByte));
        // The wire image is first filled with 0x12, so any byte the conversion fails to write
        // breaks the check.
        panel->m_wireImage.fill(0x12);
        panel->ConvertFrameToWire();
        for (std::uint8_t b : panel->m_wireImage) ASSERT_EQ(b, wireByte);
    }
}

TEST(PanelFormats, EveryByteValueRoundTrips)
{
    const auto panel = std::make_unique<EinkBitMap>();
    // Because 7 is odd, every 256 consecutive i give each byte value once, so 9600 bytes hold each
    // value 37 or 38 times.
    for (int i = 0; i < kPanelFrameBytes; ++i)
        panel->m_panelFrame[i] = static_cast<std::uint8_t>(i * 7); // every value, at many places
    panel->ConvertFrameToWire();
    PanelFrame back{};
    ConvertWireToFrame(panel->m_wireImage.data(), back.data(), back.size());
    EXPECT_EQ(back, panel->m_panelFrame);

    // Only frame byte 0 changes, and a one-byte decode reads just the first two wire bytes.
    for (unsigned v = 0; v < 256; ++v) {
        panel->m_panelFrame[0] = static_cast<std::uint8_t>(v);
        panel->ConvertFrameToWire();
        std::uint8_t one = 0;
        ConvertWireToFrame(panel->m_wireImage.data(), &one, 1);
        ASSERT_EQ(one, v);
    }
    panel->m_panelFrame[0] = 0xA5;
    panel->ConvertFrameToWire();
    EXPECT_EQ(panel->m_wireImage[0], 0x99);
    EXPECT_EQ(panel->m_wireImage[1], 0x66);
}

TEST(PanelFormats, BytesThatAreNoCodeDecodeToBlackNibbles)
{
    struct Case
    {
        std::uint8_t high, low, frame;
    };
    // A wire byte that is none of the sixteen codes gives a black nibble: {0x00, 0xAA} gives 0x0F,
    // and {0x56, 0xAB} gives 0x10.
    const Case cases[] = {
        {0x00, 0xAA, 0x0F}, {0xAA, 0xFF, 0xF0}, {0x54, 0x99, 0x0A},
        {0x00, 0x00, 0x00}, {0x99, 0x66, 0xA5}, {0x56, 0xAB, 0x10},
    };
    for (const Case& c : cases) {
        const std::uint8_t wire[2] = {c.high, c.low};
        // Starting at 0xEE shows whether the byte was actually written.
        std::uint8_t frame = 0xEE;
        ConvertWireToFrame(wire, &frame, 1);
        EXPECT_EQ(frame, c.frame) << std::hex << int(c.high) << " " << int(c.low);
    }
}

TEST(PanelFormats, ConvertsOnlyTheCountGiven)
{
    WireImage wire;
    wire.fill(kWireWhite4);
    PanelFrame frame;
    frame.fill(0x3C);
    // Forty frame bytes are one 320-pixel row (eighty wire bytes), so byte 40 keeps 0x3C.
    ConvertWireToFrame(wire.data(), frame.data(), 40);
    EXPECT_EQ(frame[39], 0xFF);
    EXPECT_EQ(frame[40], 0x3C);
}

TEST(PanelFormats, BitmapRowsLandAtFrameAndWireRowStarts)
{
    const auto panel = std::make_unique<EinkBitMap>();
    EXPECT_EQ(panel->m_nWidth, 320);
    EXPECT_EQ(panel->m_nHeight, 240);
    EXPECT_EQ(panel->Width(), 320);
    EXPECT_EQ(panel->Height(), 240);
    EXPECT_TRUE(panel->IsMono());
    EXPECT_EQ(panel->GetPixelColor(100, 100), 0u); // black until filled

    // Rows are 40 frame bytes, so pixel (0, 1) is bit 7 of byte 40 (0x80); on the wire that row
    // starts at byte 80, where 0x80 expands to 0x95 0x55.
    panel->SetPixelColor(0, 1, 0xFFFFFF); // leftmost pixel of row 1 white
    EXPECT_EQ(panel->GetBitmapBits(kPanelFrameBytes, panel->m_panelFrame.data()),
              static_cast<std::size_t>(kPanelFrameBytes));
    EXPECT_EQ(panel->m_panelFrame[39], 0x00);
    EXPECT_EQ(panel->m_panelFrame[40], 0x80);
    panel->ConvertFrameToWire();
    EXPECT_EQ(panel->m_wireImage[79], kWireBlack4);
    EXPECT_EQ(panel->m_wireImage[80], 0x95);
    EXPECT_EQ(panel->m_wireImage[81], 0x55);

    // And back into a bitmap through the frame layout.
    PanelFrame frame{};
    ConvertWireToFrame(panel->m_wireImage.data(), frame.data(), frame.size());
    EinkBitMap other;
    // Loading the decoded frame into a new bitmap brings back the one white pixel and leaves its
    // neighbour black.
    other.SetBitmapBits(frame.size(), frame.data());
    EXPECT_EQ(other.GetPixelColor(0, 1), 0xFFFFFFu);
    EXPECT_EQ(other.GetPixelColor(1, 1), 0u);
}
