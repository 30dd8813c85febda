#pragma once
// Finds the kernel's USB serial devices (ttyUSB) whose USB product string is a given text,
// by walking sysfs. The roots can be moved for tests.
#include <string>
#include <vector>

// Device paths (devRoot/ttyUSBn), lowest number first.
std::vector<std::string>
FindSerialPortsByProduct(const std::string& product,
                         const std::string& ttyClassRoot = "/sys/class/tty",
                         const std::string& devRoot = "/dev");
