#pragma once
// Finds the kernel's USB serial devices (ttyUSB) whose USB product string is a given text,
// by walking sysfs. The roots can be moved for tests.
#include <string>
#include <vector>

// A ttyUSB device and the USB device it belongs to.
struct SerialPort
{
    std::string path;   // devRoot/ttyUSBn
    std::string serial; // the USB serial number; empty when the device has none
    int bus = -1;       // the USB bus and address, -1 when sysfs does not say
    int address = -1;
};

// The ports whose USB product string is product, lowest ttyUSB number first.
std::vector<SerialPort> FindSerialPorts(const std::string& product,
                                        const std::string& ttyClassRoot = "/sys/class/tty",
                                        const std::string& devRoot = "/dev");

// Their device paths only.
std::vector<std::string>
FindSerialPortsByProduct(const std::string& product,
                         const std::string& ttyClassRoot = "/sys/class/tty",
                         const std::string& devRoot = "/dev");

// The file that stands for the board behind a terminal, for its lock (DeviceLock.h): for a
// ttyUSB device (by its name, or the name its symbolic links lead to) the USB device node of
// its USB parent (usbDevRoot/BBB/DDD, the node libftdi opens), for any other terminal the
// file its symbolic links lead to.
std::string TerminalLockNode(const std::string& path,
                             const std::string& ttyClassRoot = "/sys/class/tty",
                             const std::string& usbDevRoot = "/dev/bus/usb");
