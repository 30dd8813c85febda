/*
 * Checks that BuildPacket appends a one-byte checksum computed over the whole packet, including
 * the start and length bytes. It also checks that BuildPacket refuses inputs whose framed length
 * would not fit in a byte, without touching the output, and that BoardLink::FramePacket produces
 * the same bytes in its own buffer. The Crc8Of tests pin the checksum to known values for raw
 * pointers, spans and a whole WireImage.
 */
#include "board/BoardLink.h"
#include "board/Crc8.h"
#include "panel/PanelFormats.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Frames the given bytes into a 256-byte buffer and keeps only the n bytes BuildPacket reports. A
// refused input returns 0 and so gives an empty vector.
std::vector<std::uint8_t> Frame(std::vector<std::uint8_t> bytes)
{
    std::uint8_t packet[256];
    const int n = BuildPacket(bytes, packet);
    return {packet, packet + n};
}

} // namespace

TEST(PacketFraming, ChecksumCoversStartAndLengthBytes)
{
    // The header plus opcode gains exactly one byte. The checksum F4 differs from what the opcode
    // alone would give, which shows that the start and length bytes are covered.
    EXPECT_EQ(Frame({0xF5, 0x04, 0x50}), (std::vector<std::uint8_t>{0xF5, 0x04, 0x50, 0xF4}));
    EXPECT_EQ(Frame({0xF5, 0x05, 0x52, 0x00}).back(), 0xF7);
    EXPECT_EQ(Frame({0xF5, 0x06, 0x5B, 0x01, 0xF4}).back(), 0x08);
}

TEST(PacketFraming, RefusesLengthsAOneByteLengthCannotCarry)
{
    std::uint8_t packet[257];
    std::memset(packet, 0x11, sizeof packet);
    const std::vector<std::uint8_t> bytes(255, 0x22);
    // 255 input bytes would frame to 256, which one byte cannot carry. An empty input is refused
    // too.
    EXPECT_EQ(BuildPacket(bytes, packet), 0);
    EXPECT_EQ(BuildPacket(std::span(bytes.data(), 0), packet), 0);
    // The 0x11 fill is still there, so a refused call writes nothing into the output.
    EXPECT_EQ(packet[0], 0x11);
    EXPECT_EQ(packet[255], 0x11);
    EXPECT_EQ(BuildPacket(std::span(bytes.data(), 254), packet), 255);
    // The same link object frames what its command sends.
    LinkContext unopened;
    BoardLink link(unopened);
    // Framing does not need an open port. The link keeps the framed bytes, and Packet() exposes
    // them for comparison.
    EXPECT_EQ(link.FramePacket(std::span(bytes.data(), 254)), 255);
    EXPECT_EQ(std::vector<std::uint8_t>(link.Packet(), link.Packet() + 255),
              std::vector<std::uint8_t>(packet, packet + 255));
}

TEST(Crc8, KnownValues)
{
    const char* digits = "123456789";
    EXPECT_EQ(Crc8Of(reinterpret_cast<const std::uint8_t*>(digits), 9), 0xA2);
    // An empty input returns the initial value 0 and never reads through the pointer.
    EXPECT_EQ(Crc8Of(nullptr, 0), 0x00);
    // Single bytes give the table's first entries.
    const std::uint8_t expected[] = {0x00, 0x31, 0x62, 0x53, 0xC4, 0xF5, 0xA6, 0x97};
    // The loop variable itself is the one-byte input. The entry for 1 is 0x31, which is the
    // generator polynomial.
    for (std::uint8_t i = 0; i < 8; ++i) EXPECT_EQ(Crc8Of(&i, 1), expected[i]) << int(i);
}

TEST(Crc8, OfASpanIsOfItsBytes)
{
    const std::vector<std::uint8_t> digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc8Of(digits), 0xA2);
    EXPECT_EQ(Crc8Of(std::span(digits.data(), 0)), 0x00);
    WireImage image;
    image.fill(0x0D);
    // A WireImage filled with one value is passed whole, and its checksum is taken over every byte
    // of the array.
    EXPECT_EQ(Crc8Of(image), 0x06);
}
