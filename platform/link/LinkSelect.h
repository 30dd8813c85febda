#pragma once
// Which driver the link uses. The environment variable QUILLON_LINK decides, else the
// program's setting (handed in through a hook, since this layer has no settings store),
// else "auto":
//   auto       the FTDI device with the description through libftdi1, failing that the
//              ttyUSB serial device whose USB product string is the description
//   ftdi       libftdi1 only
//   tty:PATH   that serial device or pseudo-terminal
//   sim        the simulated board in this process, when one was registered
// A device that is not there is an ordinary open failure; nothing falls back to the
// simulation. With a serial number chosen (SetLinkSerial), auto and ftdi open only the
// board with that USB serial number: libftdi compares the device's serial string, the
// serial driver the `serial` attribute of the ttyUSB device's USB parent in sysfs.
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

// The text that decides: QUILLON_LINK when set and not empty, else the setting, else "auto".
std::string LinkChoiceText();

// Gives the value of the program's link setting (empty when unset).
void SetLinkSettingHook(std::function<std::string()> hook);

// Chooses the board to open by its USB serial number; empty: the first one found. It
// applies to auto and ftdi; tty:PATH names its device and sim has one board.
void SetLinkSerial(std::string serial);
const std::string& LinkSerial();

// What "sim" opens. Installed by the simulated board; without it "sim" opens nothing.
void SetSimulatedLinkOpener(LinkOpener opener);

// Replaces every choice while set (tests install a simulated or scripted device here).
void SetLinkOverride(LinkOpener opener);

// Opens the link the current choice names; null when no such device can be opened.
std::unique_ptr<LinkDevice> OpenLinkDevice(const std::string& description);
