// The load checksum of a document: its body as it stands in the file, kept in the wire image
// buffer, and the CRC-8 of it.
#include "board/DocumentBody.h"
#include "board/Crc8.h"
#include "panel/PanelFormats.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DocumentBody, TheBodyFromTheHeaderLengthOnIsKeptAndChecked)
{
    // Header length 3: the body is the ASCII digits 1 to 9, whose CRC-8 is 0xA2.
    const std::vector<std::uint8_t> file = {0x02, 0x03, 0x77, '1', '2', '3',
                                            '4',  '5',  '6',  '7', '8', '9'};
    EXPECT_EQ(KeepDocumentBody(file), 0xA2);
    EXPECT_EQ(WireImageLength, 9);
    EXPECT_EQ(WireImageBuffer[0], '1');

    // A body longer than the buffer is cut to it.
    std::vector<std::uint8_t> big(2 + kWireImageBufferSize + 500, 0xAA);
    big[1] = 2;
    EXPECT_EQ(KeepDocumentBody(big), Crc8Of(big.data() + 2, kWireImageBufferSize));
    EXPECT_EQ(WireImageLength, static_cast<int>(kWireImageBufferSize));

    // No body to keep: the buffer is left alone.
    WireImageLength = 7;
    EXPECT_FALSE(KeepDocumentBody(std::vector<std::uint8_t>{0x02}).has_value());
    EXPECT_FALSE(KeepDocumentBody(std::vector<std::uint8_t>{0x02, 0x0A, 0x00}).has_value());
    EXPECT_EQ(WireImageLength, 7);
}
