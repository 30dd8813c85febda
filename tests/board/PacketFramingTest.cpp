#include "board/BoardLink.h"
#include "board/Crc8.h"
#include "panel/PanelFormats.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<std::uint8_t> Frame(std::vector<std::uint8_t> bytes)
{
    std::memcpy(CommandBuffer, bytes.data(), bytes.size());
    const int n = BuildPacket(static_cast<int>(bytes.size()));
    return {TxBuffer, TxBuffer + n};
}

} // namespace

TEST(PacketFraming, ChecksumCoversStartAndLengthBytes)
{
    EXPECT_EQ(Frame({0xF5, 0x04, 0x50}), (std::vector<std::uint8_t>{0xF5, 0x04, 0x50, 0xF4}));
    EXPECT_EQ(Frame({0xF5, 0x05, 0x52, 0x00}).back(), 0xF7);
    EXPECT_EQ(Frame({0xF5, 0x06, 0x5B, 0x01, 0xF4}).back(), 0x08);
}

TEST(PacketFraming, RefusesLengthsAOneByteLengthCannotCarry)
{
    TxBuffer[255] = 0x11;
    EXPECT_EQ(BuildPacket(255), 0);
    EXPECT_EQ(BuildPacket(0), 0);
    EXPECT_EQ(TxBuffer[255], 0x11);
    EXPECT_EQ(BuildPacket(254), 255);
}

TEST(Crc8, KnownValues)
{
    const char* digits = "123456789";
    EXPECT_EQ(Crc8Of(reinterpret_cast<const std::uint8_t*>(digits), 9), 0xA2);
    EXPECT_EQ(Crc8Of(nullptr, 0), 0x00);
    // Single bytes give the table's first entries.
    const std::uint8_t expected[] = {0x00, 0x31, 0x62, 0x53, 0xC4, 0xF5, 0xA6, 0x97};
    for (std::uint8_t i = 0; i < 8; ++i) EXPECT_EQ(Crc8Of(&i, 1), expected[i]) << int(i);
}

TEST(Crc8, OfWireImageBufferStaysInsideIt)
{
    std::memcpy(WireImageBuffer, "123456789", 9);
    EXPECT_EQ(Crc8(9), 0xA2);
    EXPECT_EQ(Crc8(0), 0x00);
    EXPECT_EQ(Crc8(-5), 0x00);
    EXPECT_EQ(Crc8(1'000'000), Crc8(kWireImageBufferSize));
}
