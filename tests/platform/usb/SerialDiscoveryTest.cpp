// No USB device libftdi could open, only the kernel's serial driver's ttyUSB device: `auto`
// must find it through sysfs by its USB product string and reach the board through it. The
// node is umockdev's pseudo-terminal, relayed to a served simulated board.
#include "board/BoardExchanges.h"
#include "board/BoardTestSupport.h"
#include "boardsim/ServedSimBoard.h"
#include "panel/PanelFormats.h"
#include "platform/link/SerialPortFinder.h"
#include "platform/usb/TerminalRelay.h"
#include "platform/usb/UsbTestbed.h"

#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The served board's terminal, opened as a program would, raw.
int OpenRaw(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios tio{};
    if (fd >= 0 && tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
    return fd;
}

} // namespace

TEST(SerialDiscovery, AutoFindsTheTtyUsbDeviceByItsProductAndUsesIt)
{
    unsetenv("QUILLON_LINK");
    UsbTestbed testbed;
    testbed.AddSerialPort(0, "FT232R USB UART", "A1", 1, 3);
    const std::string node = testbed.AddSerialPort(1, "VOLKRIN", "QB000303", 1, 7);
    ServedSimBoard served;
    ASSERT_TRUE(served.Ok());
    const int boardEnd = OpenRaw(served.Path());
    ASSERT_GE(boardEnd, 0);
    const int nodeEnd = testbed.TerminalFd(node);
    ASSERT_GE(nodeEnd, 0);
    const std::vector<SerialPort> ports = FindSerialPorts("VOLKRIN");
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].path, "/dev/ttyUSB1");
    EXPECT_EQ(ports[0].serial, "QB000303");
    {
        TerminalRelay relay(nodeEnd, boardEnd);
        LinkContext link;
        RecordingEvents events{link};
        EXPECT_EQ(PingBoard(events).text, "v1.2.0");
        EXPECT_TRUE(RequestRamCrc(events).passed); // one look at 200 ms: queue status counts
        WireImage image;
        for (std::size_t i = 0; i < image.size(); ++i) image[i] = i % 7 ? 0x55 : 0xA6;
        const RamLoadResult sent = SendImageToBoard(image.data(), events);
        EXPECT_TRUE(sent.passed) << sent.text;
        const RamReadResult read = ReadImageFromBoard(events);
        EXPECT_TRUE(read.passed);
        EXPECT_EQ(read.image, image);
        EXPECT_TRUE(events.Messages().empty());
        EXPECT_EQ(link.OpenHandleCount(), 0);
    }
    ::close(boardEnd);
}
