#pragma once
// A board behind an emulated FTDI bridge on USB bus 1, found the way users find it.
#include "board/BoardTestSupport.h"
#include "platform/usb/EmulatedFtdiBridge.h"
#include "platform/usb/UsbTestbed.h"

#include <cstdlib>
#include <gtest/gtest.h>

class BridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unsetenv("QUILLON_LINK"); // auto
        testbed.AddBridge(bridge, 1, 5);
    }
    void TearDown() override { EXPECT_EQ(link.OpenHandleCount(), 0) << "the link was left open"; }

    SimBoard board;
    EmulatedFtdiBridge bridge{board, "VOLKRIN", "QB000101"};
    UsbTestbed testbed; // after the bridge: it goes first
    LinkContext link;   // the board's link object
    RecordingEvents events{link};
};
