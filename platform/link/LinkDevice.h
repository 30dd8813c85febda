#pragma once
// One open serial link to a device, as a driver gives it. The D2XX-style calls of Ftd2xx.h
// are built on this, so that the FTDI library, a Linux serial device and a simulated device
// in the same process all look the same to the program.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class LinkDevice
{
public:
    virtual ~LinkDevice() = default;

    virtual bool SetBaudRate(std::uint32_t baud) = 0;
    // Read and write time-outs in milliseconds.
    virtual bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) = 0;
    // Discards received but unread bytes (receive) and bytes not yet sent (transmit).
    virtual bool Purge(bool receive, bool transmit) = 0;
    // Sends up to count bytes, giving up after the write time-out; written says how many
    // went out. False when the link failed.
    virtual bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) = 0;
    // The number of received bytes waiting to be read.
    virtual bool QueueStatus(std::size_t& waiting) = 0;
    // Reads up to count bytes, waiting at most the read time-out for all of them.
    virtual bool Read(std::uint8_t* data, std::size_t count, std::size_t& read) = 0;
    // What the link is, for the user: "libftdi VOLKRIN serial A1B2C3", "tty:/dev/ttyUSB0",
    // "simulated board"; empty when the driver does not say.
    virtual std::string Name() const { return {}; }
};

// Opens the device that answers to a description string; null when there is none.
using LinkOpener = std::function<std::unique_ptr<LinkDevice>(const std::string& description)>;
