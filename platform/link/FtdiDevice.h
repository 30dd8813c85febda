#pragma once
// The link through libftdi1, straight to the FTDI bridge over USB.
#include "platform/link/DeviceLock.h"
#include "platform/link/LinkDevice.h"

#include <memory>
#include <string>
#include <vector>

// An FTDI bridge as libftdi sees it on the bus.
struct FtdiBridge
{
    std::string description; // the USB product string
    std::string serial;      // the USB serial number; empty when the device has none
    int bus = 0;
    int address = 0;
};

// The FTDI bridges whose USB description string is description and that libftdi can open
// to read their strings, in bus and address order.
std::vector<FtdiBridge> FindFtdiBridges(const std::string& description);

// Opens the first FTDI device (in bus and address order) whose USB description string is
// description (and whose
// serial number is serial, unless serial is empty), at 115200 baud, 8N1, no flow control,
// with a low latency timer; null when there is none. The kernel's serial driver is set
// aside while the link is open and given the device back when it closes. The board's lock is
// taken through locks.
std::unique_ptr<LinkDevice> OpenFtdiDevice(const std::string& description, DeviceLocks& locks,
                                           const std::string& serial = {});
