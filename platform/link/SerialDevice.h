#pragma once
// The link over a Linux serial device: the kernel's FTDI driver (ttyUSB) or any other tty,
// a pseudo-terminal included. Raw mode at the chosen baud rate, 8N1, no flow control.
#include "platform/link/DeviceLock.h"
#include "platform/link/LinkDevice.h"

#include <memory>
#include <string>

// Opens and configures the terminal at path (115200 8N1 until told otherwise); null when it
// cannot be opened or is not a terminal. The board's lock is taken through locks.
std::unique_ptr<LinkDevice> OpenSerialDevice(const std::string& path, DeviceLocks& locks);
