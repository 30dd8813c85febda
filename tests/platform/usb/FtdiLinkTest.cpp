// The board exchanges through libftdi1, libusb and usbdevfs to an emulated FT232R.
#include "board/BoardExchanges.h"
#include "platform/usb/BridgeFixture.h"

TEST_F(BridgeTest, AutoFindsTheBoardThroughLibftdiByItsDescription)
{
    const BoardResult ping = PingBoard(events);
    EXPECT_TRUE(ping.passed) << ping.text;
    EXPECT_EQ(ping.text, "v1.2.0");
    EXPECT_GT(bridge.WithChip([](Ft232rChip& chip) { return chip.BytesFromHost(); }), 0u);
}
