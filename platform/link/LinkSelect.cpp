#include "platform/link/LinkSelect.h"

#include "platform/link/DeviceLock.h"
#include "platform/link/FtdiDevice.h"
#include "platform/link/SerialDevice.h"
#include "platform/link/SerialPortFinder.h"

#include <cstdlib>

namespace {

std::function<std::string()>& SettingHook()
{
    static std::function<std::string()> hook;
    return hook;
}

LinkOpener& SimOpener()
{
    static LinkOpener opener;
    return opener;
}

std::string& Serial()
{
    static std::string serial;
    return serial;
}

LinkOpener& Override()
{
    static LinkOpener opener;
    return opener;
}

std::unique_ptr<LinkDevice> OpenSysfsSerial(const std::string& description)
{
    for (const SerialPort& port : FindSerialPorts(description)) {
        if (!Serial().empty() && port.serial != Serial()) continue;
        if (auto device = OpenSerialDevice(port.path)) return device;
        // The board another program holds is busy; another board is not taken instead.
        if (LinkOpenBusy()) return nullptr;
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
    if (text.substr(0, tty.size()) == tty && text.size() > tty.size())
        return LinkChoice{LinkKind::Tty, std::string(text.substr(tty.size()))};
    return std::nullopt;
}

std::string LinkChoiceText()
{
    if (const char* env = std::getenv("QUILLON_LINK"); env && *env) return env;
    if (SettingHook()) {
        std::string setting = SettingHook()();
        if (!setting.empty()) return setting;
    }
    return "auto";
}

void SetLinkSettingHook(std::function<std::string()> hook)
{
    SettingHook() = std::move(hook);
}

void SetLinkSerial(std::string serial)
{
    Serial() = std::move(serial);
}

const std::string& LinkSerial()
{
    return Serial();
}

void SetSimulatedLinkOpener(LinkOpener opener)
{
    SimOpener() = std::move(opener);
}

void SetLinkOverride(LinkOpener opener)
{
    Override() = std::move(opener);
}

std::unique_ptr<LinkDevice> OpenLinkDevice(const std::string& description)
{
    ForgetLinkOpenBusy();
    if (Override()) return Override()(description);
    const std::optional<LinkChoice> choice = ParseLinkChoice(LinkChoiceText());
    if (!choice) return nullptr;
    switch (choice->kind) {
    case LinkKind::Auto:
        if (auto device = OpenFtdiDevice(description, Serial())) return device;
        if (LinkOpenBusy()) return nullptr;
        return OpenSysfsSerial(description);
    case LinkKind::Ftdi:
        return OpenFtdiDevice(description, Serial());
    case LinkKind::Tty:
        return OpenSerialDevice(choice->path);
    case LinkKind::Sim:
        return SimOpener() ? SimOpener()(description) : nullptr;
    }
    return nullptr;
}
