#pragma once
// Which driver a link uses. The link object's own choice decides (LinkContext::SetChoice, the
// command line's --link), else the environment variable QUILLON_LINK, else the program's
// setting (handed in through a hook, since this layer has no settings store), else "auto":
//   auto       the FTDI device with the description through libftdi1, failing that the
//              ttyUSB serial device whose USB product string is the description
//   ftdi       libftdi1 only
//   tty:PATH   that serial device or pseudo-terminal
//   sim        the simulated board in this process, when the link object was given one
// A device that is not there is an ordinary open failure; nothing falls back to the
// simulation. With a serial number chosen, auto and ftdi open only the board with that USB
// serial number: libftdi compares the device's serial string, the serial driver the `serial`
// attribute of the ttyUSB device's USB parent in sysfs.
#include "platform/link/DeviceLock.h"
#include "platform/link/LinkDevice.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class LinkKind
{
    Auto,
    Ftdi,
    Tty,
    Sim,
};

struct LinkChoice
{
    LinkKind kind = LinkKind::Auto;
    std::string path; // for Tty
};

// Reads a choice such as "auto" or "tty:/dev/ttyUSB0"; nothing for an unknown text.
std::optional<LinkChoice> ParseLinkChoice(std::string_view text);

// The text that decides: given when not empty, else QUILLON_LINK when set and not empty, else
// the setting (when there is a hook and it gives one), else "auto".
std::string LinkChoiceText(const std::string& given, const std::function<std::string()>& setting);

// Opens the device the choice names, taking its lock through locks; null when no such device
// can be opened (locks.Busy() says whether another program holds it). simulated is what
// "sim" opens (null: nothing).
std::unique_ptr<LinkDevice> OpenChosenDevice(const LinkChoice& choice,
                                             const std::string& description,
                                             const std::string& serial, const LinkOpener& simulated,
                                             DeviceLocks& locks);
