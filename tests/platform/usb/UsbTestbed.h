#pragma once
// A umockdev testbed: while it lives, this process sees only the testbed's devices in /sys
// and, for their nodes, in /dev (the program must run under umockdev's preload library,
// which the test program's main arranges).
#include "platform/usb/EmulatedFtdiBridge.h"

#include <string>
#include <umockdev.h>

class UsbTestbed
{
public:
    UsbTestbed();
    ~UsbTestbed();
    UsbTestbed(const UsbTestbed&) = delete;
    UsbTestbed& operator=(const UsbTestbed&) = delete;

    // A USB device served by bridge at bus and address: its sysfs attributes (vendor 0403,
    // product 6001, the bridge's product and serial strings, descriptors) and its node
    // /dev/bus/usb/BBB/DDD with the bridge answering every ioctl on it.
    void AddBridge(EmulatedFtdiBridge& bridge, int bus, int address);

    // A ttyUSB device as the kernel's serial driver makes it, with no usbfs node: port,
    // interface and a USB parent that carries product and serial. Returns "/dev/ttyUSBn".
    std::string AddSerialPort(int number, const std::string& product, const std::string& serial,
                              int bus, int address);

    // The ttyUSBn device of the bridge already at bus and address, as the kernel's serial
    // driver makes it while it has the bridge.
    std::string AddSerialPortOf(int bus, int address, int number);

    // The other end of a tty node's pseudo-terminal.
    int TerminalFd(const std::string& devNode);

private:
    std::string AddPort(int number, int bus, int address);

    UMockdevTestbed* m_testbed;
};
