// Runs in real time (about three seconds): the board served on a pseudo-terminal, the program
// reaching it through the serial driver as QUILLON_LINK=tty:PATH.
#include "board/BoardExchanges.h"
#include "board/BoardTestSupport.h"
#include "board/Crc8.h"
#include "boardsim/ServedSimBoard.h"
#include "panel/PanelFormats.h"
#include "platform/link/Ftd2xx.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

TEST(PtyRoundTrip, RealSecondsPingLoadReadBackAndCrc)
{
    ServedSimBoard served;
    ASSERT_TRUE(served.Ok());
    served.UseAsLink();

    RecordingEvents events;
    EXPECT_EQ(PingBoard(events).text, "v1.2.0");

    WireImage image;
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = (i / 80) % 3 ? 0xAA : 0x59;
    const RamLoadResult sent = SendImageToBoard(image.data(), events);
    EXPECT_TRUE(sent.passed) << sent.text;

    std::memset(WireImageBuffer, 0, kWireImageBytes);
    const BoardResult read = ReadImageFromBoard(events);
    EXPECT_TRUE(read.passed) << read.text;
    EXPECT_EQ(std::memcmp(WireImageBuffer, image.data(), image.size()), 0);

    const BoardResult crc = RequestRamCrc(events);
    char ours[8];
    std::snprintf(ours, sizeof ours, "0x%X", Crc8(kWireImageBytes));
    EXPECT_EQ(crc.text, ours);
    CheckReadBackCrc(sent.announcedCrc, crc.text, events);
    EXPECT_TRUE(events.Messages().empty());
    EXPECT_EQ(FT_OpenHandleCount(), 0);
}
