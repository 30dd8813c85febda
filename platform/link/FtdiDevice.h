#pragma once
// The link through libftdi1, straight to the FTDI bridge over USB.
#include "platform/link/LinkDevice.h"

#include <memory>
#include <string>

// Opens the first FTDI device whose USB description string is description, at 115200 baud,
// 8N1, no flow control, with a low latency timer; null when there is none.
std::unique_ptr<LinkDevice> OpenFtdiDevice(const std::string& description);
