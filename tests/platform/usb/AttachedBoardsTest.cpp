// Two boards attached: the listing `auto` would find, and the serial number choosing one.
#include "platform/link/AttachedBoards.h"
#include "board/BoardExchanges.h"
#include "board/BoardTestSupport.h"
#include "platform/link/LinkSelect.h"
#include "platform/usb/EmulatedFtdiBridge.h"
#include "platform/usb/UsbTestbed.h"

#include <cstdlib>

namespace {

class TwoBoardsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unsetenv("QUILLON_LINK");
        second.SetVersion("2.0.0");
        testbed.AddBridge(firstBridge, 1, 5);
        testbed.AddBridge(secondBridge, 1, 6);
        testbed.AddBridge(otherBridge, 2, 3);
    }
    void TearDown() override { unsetenv("QUILLON_LINK"); }

    SimBoard first, second, other;
    EmulatedFtdiBridge firstBridge{first, "VOLKRIN", "QB000101"};
    EmulatedFtdiBridge secondBridge{second, "VOLKRIN", "QB000202"};
    EmulatedFtdiBridge otherBridge{other, "FT232R USB UART", "A50285BI"};
    UsbTestbed testbed;
};

} // namespace

TEST_F(TwoBoardsTest, ListsEveryBoardWithTheDescription)
{
    const std::vector<AttachedBoard> boards = ListAttachedBoards("VOLKRIN");
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].driver, "ftdi");
    EXPECT_EQ(boards[0].description, "VOLKRIN");
    EXPECT_EQ(boards[0].serial, "QB000101");
    EXPECT_EQ(boards[0].device, "/dev/bus/usb/001/005");
    EXPECT_EQ(boards[1].serial, "QB000202");
    EXPECT_EQ(boards[1].device, "/dev/bus/usb/001/006");
    EXPECT_TRUE(ListAttachedBoards("VOLKRINX").empty());
}

TEST_F(TwoBoardsTest, TheSerialNumberChoosesTheBoard)
{
    struct Case
    {
        const char* link;
        const char* serial;
        const char* text; // what a ping shows
    };
    for (const Case& c : {Case{"auto", "QB000202", "v2.0.0"}, Case{"auto", "QB000101", "v1.2.0"},
                          Case{"ftdi", "QB000202", "v2.0.0"}, Case{"auto", "", "v1.2.0"},
                          Case{"auto", "A50285BI", "Fail"}, Case{"auto", "QB0002", "Fail"}}) {
        LinkContext link;
        link.SetChoice(c.link);
        link.SetSerial(c.serial);
        RecordingEvents events{link};
        EXPECT_EQ(PingBoard(events).text, c.text) << c.link << " " << c.serial;
        EXPECT_EQ(link.OpenHandleCount(), 0);
    }
}

// A board that the kernel's serial driver has is seen by both drivers; auto opens it through
// libftdi, so it is listed once. A board only the serial driver shows is listed as a tty.
TEST_F(TwoBoardsTest, ABoardBothDriversSeeIsListedOnce)
{
    testbed.AddSerialPortOf(1, 6, 0);
    testbed.AddSerialPort(1, "VOLKRIN", "QB000909", 3, 2);
    const std::vector<AttachedBoard> boards = ListAttachedBoards("VOLKRIN");
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_EQ(boards[0].serial, "QB000101");
    EXPECT_EQ(boards[1].serial, "QB000202");
    EXPECT_EQ(boards[1].driver, "ftdi");
    EXPECT_EQ(boards[2].driver, "tty");
    EXPECT_EQ(boards[2].serial, "QB000909");
    EXPECT_EQ(boards[2].device, "/dev/ttyUSB1");
}
