/*
 * Builds a umockdev testbed of FTDI-style USB devices and ttyUSB serial ports for tests, writing
 * each device as text records in umockdev's format and attaching ioctl handlers to their /dev
 * nodes. AddBridge writes one USB device whose usbfs node has every ioctl answered by the emulated
 * bridge. AddSerialPort writes a USB parent with no node plus a port, and AddSerialPortOf hangs a
 * port under a device that AddBridge wrote earlier. Both port calls share AddPort, which adds
 * interface, usb-serial port and tty records and passes terminal ioctls on to the pseudo-terminal.
 * The testbed object is created once and released when the UsbTestbed is destroyed.
 */
#include "platform/usb/UsbTestbed.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Turns bytes into upper-case hexadecimal, two digits per byte, so {0x12, 0xAB} gives "12AB" and
// no bytes give an empty string.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    // Two hex digits plus the terminating zero that snprintf writes.
    char two[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        text += two;
    }
    return text;
}

// Gives the sysfs path of the device: bus 1, address 4 ends in "/usb1/1-4".
std::string UsbDevicePath(int bus, int address)
{
    return "/devices/pci0000:00/0000:00:14.0/usb" + std::to_string(bus) + "/" +
           std::to_string(bus) + "-" + std::to_string(address);
}

// The attributes every USB device of an FTDI bridge has, in umockdev's record format.
std::string UsbAttributes(const std::string& product, const std::string& serial, int bus,
                          int address)
{
    // Each attribute value ends in an escaped "\n" inside the value, followed by a real newline
    // that ends the record line.
    std::string text = "A: busnum=" + std::to_string(bus) + "\\n\n" +
                       "A: devnum=" + std::to_string(address) + "\\n\n" +
                       "A: idVendor=0403\\n\nA: idProduct=6001\\n\nA: bcdDevice=0600\\n\n" +
                       "A: manufacturer=FTDI\\n\nA: product=" + product + "\\n\n" +
                       "A: speed=12\\n\nA: bConfigurationValue=1\\n\n";
    // With an empty serial no serial attribute is written at all, so the device reports none.
    if (!serial.empty()) text += "A: serial=" + serial + "\\n\n";
    return text;
}

// A failed add is reported through EXPECT_TRUE with the record, so the test goes on and the bad
// record can be read in the output.
void Add(UMockdevTestbed* testbed, const std::string& record)
{
    GError* error = nullptr;
    const gboolean added = umockdev_testbed_add_from_string(testbed, record.c_str(), &error);
    EXPECT_TRUE(added) << (error ? error->message : "") << "\n" << record;
    if (error) g_error_free(error);
}

// Runs a terminal ioctl on the pseudo-terminal behind the node, as the tty driver would.
gboolean PassThrough(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer)
{
    // Executes the ioctl on the client's own file descriptor and completes it with that result and
    // errno; returning TRUE marks it handled.
    int error = 0;
    const int result = umockdev_ioctl_client_execute(client, &error, nullptr);
    umockdev_ioctl_client_complete(client, result, error);
    return TRUE;
}

} // namespace

// The testbed reference taken here is held for the object's whole life.
UsbTestbed::UsbTestbed() : m_testbed(umockdev_testbed_new()) {}

UsbTestbed::~UsbTestbed()
{
    g_object_unref(m_testbed);
}

void UsbTestbed::AddBridge(EmulatedFtdiBridge& bridge, int bus, int address)
{
    char node[32];
    std::snprintf(node, sizeof node, "bus/usb/%03d/%03d", bus, address);
    // Bus 1, address 1 gives minor 0; bus 2, address 5 gives 128 + 4 = 132.
    const int minor = (bus - 1) * 128 + address - 1;
    // BUSNUM and DEVNUM are cut from the node text: "bus/usb/" is 8 characters, so node + 8 holds
    // the three bus digits and node + 12 the three address digits.
    Add(m_testbed,
        "P: " + UsbDevicePath(bus, address) + "\nN: " + node + "\nE: DEVNAME=/dev/" + node +
            "\nE: DEVTYPE=usb_device\nE: SUBSYSTEM=usb\nE: BUSNUM=" + std::string(node + 8, 3) +
            "\nE: DEVNUM=" + std::string(node + 12, 3) + "\nA: dev=189:" + std::to_string(minor) +
            "\\n\n" + UsbAttributes(bridge.Product(), bridge.Serial(), bus, address) +
            "H: descriptors=" + Hex(bridge.Descriptors()) + "\n");
    GError* error = nullptr;
    // From here on every ioctl on /dev/bus/usb/BBB/DDD goes to the bridge's handler.
    const gboolean attached = umockdev_testbed_attach_ioctl(
        m_testbed, (std::string("/dev/") + node).c_str(), bridge.Handler(), &error);
    EXPECT_TRUE(attached) << (error ? error->message : "");
    if (error) g_error_free(error);
}

std::string UsbTestbed::AddSerialPort(int number, const std::string& product,
                                      const std::string& serial, int bus, int address)
{
    // No DEVTYPE usb_device and no node: libusb does not see this one.
    Add(m_testbed, "P: " + UsbDevicePath(bus, address) + "\nE: SUBSYSTEM=usb\n" +
                       UsbAttributes(product, serial, bus, address));
    // The port's interface is written under the same device path as the parent above.
    return AddPort(number, bus, address);
}

std::string UsbTestbed::AddSerialPortOf(int bus, int address, int number)
{
    // Writes only the port records, so a USB device at the same bus and address must already be
    // there, as AddBridge leaves it.
    return AddPort(number, bus, address);
}

std::string UsbTestbed::AddPort(int number, int bus, int address)
{
    const std::string usb = UsbDevicePath(bus, address);
    // Bus 1, address 4, number 0 gives the interface ".../1-4/1-4:1.0" and the port
    // ".../1-4/1-4:1.0/ttyUSB0".
    const std::string iface =
        usb + "/" + std::to_string(bus) + "-" + std::to_string(address) + ":1.0";
    const std::string name = "ttyUSB" + std::to_string(number);
    const std::string port = iface + "/" + name;
    // Three records in one string, separated by blank lines: the interface, the usb-serial port,
    // and its tty class device, whose device link points two levels up at the port.
    Add(m_testbed,
        "P: " + iface +
            "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nA: bInterfaceNumber=00\\n\n" +
            "\nP: " + port + "\nE: SUBSYSTEM=usb-serial\nA: port_number=0\\n\n" + "\nP: " + port +
            "/tty/" + name + "\nN: " + name + "\nE: DEVNAME=/dev/" + name +
            "\nE: SUBSYSTEM=tty\nL: device=../..\nA: dev=188:" + std::to_string(number) + "\\n\n");
    // umockdev's own answer to terminal ioctls on the node is not the pseudo-terminal's
    // (FIONREAD among them); hand them to it.
    UMockdevIoctlBase* terminal = umockdev_ioctl_base_new();
    g_signal_connect(terminal, "handle-ioctl", G_CALLBACK(PassThrough), nullptr);
    GError* error = nullptr;
    const gboolean attached =
        umockdev_testbed_attach_ioctl(m_testbed, ("/dev/" + name).c_str(), terminal, &error);
    EXPECT_TRUE(attached) << (error ? error->message : "");
    if (error) g_error_free(error);
    // Only this function's own reference is dropped once the handler has been attached.
    g_object_unref(terminal);
    return "/dev/" + name;
}

int UsbTestbed::TerminalFd(const std::string& devNode)
{
    // The descriptor belongs to the testbed; the test reads and writes it as the far side of the
    // serial line.
    return umockdev_testbed_get_dev_fd(m_testbed, devNode.c_str());
}
