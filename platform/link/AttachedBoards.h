#pragma once
// The boards attached, as `auto` finds them: through libftdi1 first, then among the
// kernel's ttyUSB devices. A board that both drivers see (a bridge that the kernel's serial
// driver has and that libftdi can open too) is listed once, as libftdi's, since auto opens
// it that way. With several boards attached a caller picks one by its serial number
// (LinkContext::SetSerial); an empty list means no board can be found at all.
#include <string>
#include <vector>

struct AttachedBoard
{
    std::string driver;      // "ftdi" (libftdi1) or "tty" (the kernel's serial driver)
    std::string description; // the USB description (product string)
    std::string serial;      // the USB serial number; empty when the device has none
    std::string device;      // "/dev/bus/usb/BBB/DDD" for ftdi, "/dev/ttyUSBn" for tty
};

// Every board whose USB description is description: libftdi's in bus and address order,
// then the serial driver's in ttyUSB number order.
std::vector<AttachedBoard> ListAttachedBoards(const std::string& description);
