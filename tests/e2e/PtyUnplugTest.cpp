// Real time (a few seconds): a simulated board whose link goes away hangs its pseudo-terminal
// up, as a USB serial device does when it is pulled out, and the program, through its serial
// driver, sees what an unplug gives.
#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"
#include "boardsim/ServedSimBoard.h"
#include "panel/PanelFormats.h"
#include "platform/link/Ftd2xx.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::vector<std::string> kOpenFailed = {"Error: Could not open port.", "Open failed."};

// Waits for the served board to take the request and hang its terminal up; false when it is
// still plugged in after five seconds.
bool HungUp(const ServedSimBoard& served)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (served.Plugged()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

TEST(PtyUnplug, ALinkGoneHalfWayThroughALoadIsAnUnplug)
{
    ServedSimBoard served;
    ASSERT_TRUE(served.Ok());
    LinkContext link;
    served.UseAsLink(link);
    served.Board().SetFault(CMD_RAM_LOAD, SimFault::LinkGone);

    RecordingEvents events{link};
    WireImage image;
    image.fill(0xAA);
    EXPECT_EQ(SendImageToBoard(image.data(), events).text, "RAM load Failed (3)");
    EXPECT_EQ(link.OpenHandleCount(), 0);

    // Gone, like a device pulled out: the next command cannot open it.
    events.Clear();
    EXPECT_EQ(PingBoard(events).text, "Fail");
    EXPECT_EQ(events.Messages(), kOpenFailed);
}

TEST(PtyUnplug, TheSerialDriverReportsAHungUpTerminal)
{
    ServedSimBoard served;
    ASSERT_TRUE(served.Ok());
    LinkContext link;
    served.UseAsLink(link);
    served.Board().SetFault(CMD_PING, SimFault::LinkGone);

    FT_HANDLE handle = nullptr;
    ASSERT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_OK);
    FT_SetTimeouts(link, handle, 100, 100);
    FT_SetBaudRate(link, handle, 115200);
    const std::vector<std::uint8_t> ping = Framed({0xF5, 0x04, 0x50});
    DWORD count = 0;
    ASSERT_EQ(FT_Write(link, handle, ping.data(), static_cast<DWORD>(ping.size()), &count), FT_OK);
    ASSERT_TRUE(HungUp(served));

    // Every call on the open link now fails, as on a device that was unplugged.
    std::uint8_t reply[9];
    EXPECT_NE(FT_Read(link, handle, reply, sizeof reply, &count), FT_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_NE(FT_GetQueueStatus(link, handle, &count), FT_OK);
    EXPECT_NE(FT_Write(link, handle, ping.data(), static_cast<DWORD>(ping.size()), &count), FT_OK);
    EXPECT_NE(FT_Purge(link, handle, FT_PURGE_RX), FT_OK);
    EXPECT_EQ(FT_Close(link, handle), FT_OK);
}

TEST(PtyUnplug, PluggedBackTheBoardAnswersAgain)
{
    ServedSimBoard served;
    ASSERT_TRUE(served.Ok());
    LinkContext link;
    served.UseAsLink(link);
    RecordingEvents events{link};

    // Pulled out and put back by hand.
    served.Unplug();
    EXPECT_FALSE(served.Plugged());
    EXPECT_EQ(PingBoard(events).text, "Fail");
    ASSERT_TRUE(served.Replug());
    EXPECT_EQ(PingBoard(events).text, "v1.2.0");

    // Gone by a request, then put back.
    served.Board().SetFault(CMD_CLEAR, SimFault::LinkGone);
    EXPECT_EQ(ClearDisplay(events).text, "CLS request failed");
    ASSERT_TRUE(HungUp(served));
    ASSERT_TRUE(served.Replug());
    EXPECT_EQ(PingBoard(events).text, "v1.2.0");
    EXPECT_EQ(link.OpenHandleCount(), 0);
}
