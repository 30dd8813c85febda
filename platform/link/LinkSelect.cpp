/*
 * Turns the link choice into an open device. LinkChoiceText picks the deciding text by precedence,
 * ParseLinkChoice reads it, and OpenChosenDevice dispatches on its kind. Auto tries libftdi first,
 * then the sysfs serial ports for the same description.
 */
#include "platform/link/LinkSelect.h"

#include "platform/link/FtdiDevice.h"
#include "platform/link/SerialDevice.h"
#include "platform/link/SerialPortFinder.h"

#include <cstdlib>

namespace {

std::unique_ptr<LinkDevice> OpenSysfsSerial(const std::string& description,
                                            const std::string& serial, DeviceLocks& locks)
{
    for (const SerialPort& port : FindSerialPorts(description)) {
        // With a serial number given, ports with another serial number are skipped.
        if (!serial.empty() && port.serial != serial) continue;
        // Ports are tried in FindSerialPorts order, and the first that opens wins.
        if (auto device = OpenSerialDevice(port.path, locks)) return device;
        // The board another program holds is busy; another board is not taken instead.
        if (locks.Busy()) return nullptr;
    }
    return nullptr;
}

} // namespace

std::optional<LinkChoice> ParseLinkChoice(std::string_view text)
{
    if (text == "auto") return LinkChoice{LinkKind::Auto, {}};
    if (text == "ftdi") return LinkChoice{LinkKind::Ftdi, {}};
    if (text == "sim") return LinkChoice{LinkKind::Sim, {}};
    constexpr std::string_view tty = "tty:";
    // Matching is exact: "tty:" with no path, or "Auto", gives nothing, while "tty:/dev/ttyUSB0"
    // gives the path "/dev/ttyUSB0".
    if (text.substr(0, tty.size()) == tty && text.size() > tty.size())
        return LinkChoice{LinkKind::Tty, std::string(text.substr(tty.size()))};
    return std::nullopt;
}

std::string LinkChoiceText(const std::string& given, const std::function<std::string()>& setting)
{
    if (!given.empty()) return given;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUILLON_LINK"); env && *env) return env;
    if (setting) {
        std::string text = setting();
        if (!text.empty()) return text;
    }
    return "auto";
}

std::unique_ptr<LinkDevice> OpenChosenDevice(const LinkChoice& choice,
                                             const std::string& description,
                                             const std::string& serial, const LinkOpener& simulated,
                                             DeviceLocks& locks)
{
    switch (choice.kind) {
    case LinkKind::Auto:
        if (auto device = OpenFtdiDevice(description, locks, serial)) return device;
        // Only a board found but held by another program stops auto here; when libftdi found
        // nothing, the serial ports are tried.
        if (locks.Busy()) return nullptr;
        return OpenSysfsSerial(description, serial, locks);
    case LinkKind::Ftdi:
        return OpenFtdiDevice(description, locks, serial);
    case LinkKind::Tty:
        // The path alone decides here; description and serial are not used.
        return OpenSerialDevice(choice.path, locks);
    case LinkKind::Sim:
        return simulated ? simulated(description) : nullptr;
    }
    return nullptr;
}
