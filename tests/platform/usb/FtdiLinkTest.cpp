// The board exchanges through libftdi1, libusb and usbdevfs to an emulated FT232R, on real
// time, as `auto` opens the board for users.
#include "board/BoardExchanges.h"
#include "board/Crc8.h"
#include "panel/PanelFormats.h"
#include "platform/clock/RealClock.h"
#include "platform/usb/BridgeFixture.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace {

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

WireImage TestImage()
{
    WireImage image;
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = (i / 80) % 3 ? 0xAA : 0x59 ^ (i & 7);
    return image;
}

const std::vector<std::string> kOpenFailed = {"Error: Could not open port.", "Open failed."};

} // namespace

TEST(FtdiDiscovery, AutoAndFtdiOpenOnlyTheBridgeWithTheDescription)
{
    struct Case
    {
        const char* link;
        const char* product;
        bool found;
    };
    for (const Case& c :
         {Case{"auto", "VOLKRIN", true}, Case{"ftdi", "VOLKRIN", true},
          Case{"auto", "FT232R USB UART", false}, Case{"ftdi", "VOLKRINX", false}}) {
        SimBoard board;
        EmulatedFtdiBridge bridge(board, c.product, "A50285BI");
        UsbTestbed testbed;
        testbed.AddBridge(bridge, 1, 4);
        LinkContext link;
        link.SetChoice(c.link);
        RecordingEvents events{link};
        const BoardResult ping = PingBoard(events);
        const std::string which = std::string(c.link) + " " + c.product;
        EXPECT_EQ(ping.passed, c.found) << which;
        EXPECT_EQ(ping.text, c.found ? "v1.2.0" : "Fail") << which;
        EXPECT_EQ(events.Messages(), c.found ? std::vector<std::string>{} : kOpenFailed) << which;
        EXPECT_EQ(bridge.WithChip([](Ft232rChip& chip) { return chip.BytesFromHost(); }) > 0,
                  c.found)
            << which;
        EXPECT_EQ(link.OpenHandleCount(), 0);
    }
}

TEST_F(BridgeTest, TheLinkIsSetUpAsTheBoardNeedsIt)
{
    ASSERT_TRUE(PingBoard(events).passed);
    bridge.WithChip([](Ft232rChip& chip) {
        EXPECT_NEAR(chip.Baud(), 115200, 115200 * 0.01);
        EXPECT_EQ(chip.LineSettings(), 0x0008); // 8N1
        EXPECT_EQ(chip.FlowControl(), 0);
        EXPECT_EQ(chip.LatencyMs(), 2);
        return 0;
    });
}

TEST_F(BridgeTest, FullImageSentAndReadBackWithTheCrcCheck)
{
    const WireImage image = TestImage();
    ASSERT_NO_FATAL_FAILURE(ExpectImageRoundTrip(image, "0xED", events));
    EXPECT_TRUE(bridge.WithBoard([&](SimBoard& b) { return b.Memory().ram == image; }));
}

// The chip answers no IN token for longer than one USB read slice of the driver, part-way
// through a reply: libusb gives up on the transfer, and the command must go on regardless.
TEST_F(BridgeTest, BulkInTimeOutInTheMiddleOfAReplyDoesNotEndTheCommand)
{
    struct Case
    {
        const char* name;
        std::size_t afterBytes;
        std::function<BoardResult()> run;
        const char* text;
    };
    const Case cases[] = {
        {"ping, polled", 4, [&] { return PingBoard(events); }, "v1.2.0"},
        {"RAM CRC, one look at 200 ms", 2, [&] { return RequestRamCrc(events); }, nullptr},
    };
    for (const Case& c : cases) {
        const int discarded = bridge.DiscardedInTransfers();
        bridge.WithChip([&](Ft232rChip& chip) {
            chip.StallIn(c.afterBytes, 45'000);
            return 0;
        });
        const BoardResult result = c.run();
        EXPECT_TRUE(result.passed) << c.name << ": " << result.text;
        if (c.text) {
            EXPECT_EQ(result.text, c.text) << c.name;
        }
        EXPECT_GT(bridge.DiscardedInTransfers(), discarded) << c.name << ": no read timed out";
    }
}

TEST_F(BridgeTest, BytesThatArriveJustBeforeAPurgeDoNotSurviveIt)
{
    FT_HANDLE handle = nullptr;
    ASSERT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_OK);
    ASSERT_EQ(FT_SetBaudRate(link, handle, 115200), FT_OK);
    ASSERT_EQ(FT_SetTimeouts(link, handle, 100, 100), FT_OK);
    RealClock clock;
    const std::uint8_t noise[40] = {0x51, 0x52, 0x53};
    // The purge comes from before the last byte arrives to a few latency periods after it:
    // the bytes are on the wire, in the chip, in a USB transfer or in the driver's buffer.
    for (int offsetUs = -1500; offsetUs <= 6000; offsetUs += 250) {
        const ClockMicros landed = bridge.WithBoard([&](SimBoard& b) {
            const ClockMicros start = clock.NowMicros() + 3000;
            b.Outbox().Send(noise, sizeof noise, start);
            return *b.Outbox().NextArrival() + ClockMicros(sizeof noise - 1) * 87;
        });
        clock.SleepUntil(landed + offsetUs);
        const ClockMicros purged = clock.NowMicros();
        EXPECT_EQ(FT_Purge(link, handle, FT_PURGE_RX), FT_OK);
        SleepMs(12);
        DWORD waiting = 99;
        EXPECT_EQ(FT_GetQueueStatus(link, handle, &waiting), FT_OK);
        // Only bytes still on the wire when the purge was asked for may come after it.
        const std::size_t onWire =
            purged < landed ? static_cast<std::size_t>((landed - purged) / 87 + 1) : 0;
        EXPECT_LE(waiting, onWire) << "purge " << offsetUs << " us after the last byte";
        FT_Purge(link, handle, FT_PURGE_RX);
    }
    // What comes after a purge is kept.
    bridge.WithBoard([&](SimBoard& b) {
        b.Outbox().Send(noise, 5, clock.NowMicros());
        return 0;
    });
    SleepMs(15);
    DWORD waiting = 0;
    EXPECT_EQ(FT_GetQueueStatus(link, handle, &waiting), FT_OK);
    EXPECT_EQ(waiting, 5u);
    EXPECT_EQ(FT_Close(link, handle), FT_OK);
}

TEST_F(BridgeTest, TheKernelSerialDriverGetsTheDeviceBackWhenTheLinkCloses)
{
    ASSERT_TRUE(bridge.KernelDriverBound());
    ASSERT_TRUE(PingBoard(events).passed);
    EXPECT_EQ(bridge.DriverEvents(), (std::vector<std::string>{"detach", "reattach"}));
    EXPECT_TRUE(bridge.KernelDriverBound());

    ASSERT_TRUE(ClearDisplay(events).passed);
    EXPECT_EQ(bridge.DriverEvents().size(), 4u);
    EXPECT_TRUE(bridge.KernelDriverBound());
}

TEST_F(BridgeTest, UnplugMidTransferGivesTheTextsOfAnUnplug)
{
    struct Case
    {
        const char* name;
        std::function<void()> arm;
        std::function<BoardResult()> run;
        const char* text;
    };
    const WireImage image = TestImage();
    const Case cases[] = {
        // Ping and announcement go first (4 + 5 bytes), then half the image.
        {"image load", [&] { bridge.UnplugAfterBytesFromHost(9 + 9600); },
         [&] { return SendImageToBoard(image.data(), events); }, "RAM load Failed (3)"},
        {"read-back", [&] { bridge.UnplugAfterBytesToHost(4 + 6000); },
         [&] { return ReadImageFromBoard(events); }, "Request RAM failed"},
    };
    for (const Case& c : cases) {
        events.Clear();
        c.arm();
        const BoardResult result = c.run();
        EXPECT_FALSE(result.passed) << c.name;
        EXPECT_EQ(result.text, c.text) << c.name;
        EXPECT_TRUE(events.Messages().empty()) << c.name;
        EXPECT_EQ(link.OpenHandleCount(), 0) << c.name;

        // Unplugged, the board cannot be opened at all.
        events.Clear();
        const BoardResult ping = PingBoard(events);
        EXPECT_FALSE(ping.opened) << c.name;
        EXPECT_EQ(ping.text, "Fail") << c.name;
        EXPECT_EQ(events.Messages(), kOpenFailed) << c.name;

        // Plugged in again, it answers.
        bridge.Replug();
        EXPECT_TRUE(PingBoard(events).passed) << c.name;
    }
}
