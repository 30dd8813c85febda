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
    LinkContext link;
    served.UseAsLink(link);

    RecordingEvents events{link};
    EXPECT_EQ(PingBoard(events).text, "v1.2.0");

    WireImage image;
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = (i / 80) % 3 ? 0xAA : 0x59;
    ExpectImageRoundTrip(image, "0xF5", events);
    EXPECT_EQ(link.OpenHandleCount(), 0);
}
