// The load checksum of a document: its body as it stands in the file, and the CRC-8 of it.
#include "board/DocumentBody.h"
#include "board/Crc8.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DocumentBody, TheBodyFromTheHeaderLengthOnIsKeptAndChecked)
{
    // Header length 3: the body is the ASCII digits 1 to 9, whose CRC-8 is 0xA2.
    const std::vector<std::uint8_t> file = {0x02, 0x03, 0x77, '1', '2', '3',
                                            '4',  '5',  '6',  '7', '8', '9'};
    const auto body = KeepDocumentBody(file);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->crc, 0xA2);
    EXPECT_EQ(body->bytes.size(), 9u);
    EXPECT_EQ(body->bytes[0], '1');

    // A body longer than 20000 bytes is cut there.
    std::vector<std::uint8_t> big(2 + kDocumentBodyMax + 500, 0xAA);
    big[1] = 2;
    const auto cut = KeepDocumentBody(big);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->crc, Crc8Of(big.data() + 2, kDocumentBodyMax));
    EXPECT_EQ(cut->bytes.size(), kDocumentBodyMax);

    // No body to keep.
    EXPECT_FALSE(KeepDocumentBody(std::vector<std::uint8_t>{0x02}).has_value());
    EXPECT_FALSE(KeepDocumentBody(std::vector<std::uint8_t>{0x02, 0x0A, 0x00}).has_value());
}
