/*
 * Lists boards by asking libftdi for bridges, then adding the kernel's serial ports whose USB bus
 * and address match none of those bridges, so that a bridge both drivers see appears once.
 */
#include "platform/link/AttachedBoards.h"

#include "platform/link/FtdiDevice.h"
#include "platform/link/SerialPortFinder.h"

#include <algorithm>
#include <cstdio>

std::vector<AttachedBoard> ListAttachedBoards(const std::string& description)
{
    std::vector<AttachedBoard> boards;
    const std::vector<FtdiBridge> bridges = FindFtdiBridges(description);
    for (const FtdiBridge& bridge : bridges) {
        char node[32];
        // %03d pads, so bus 1 address 7 becomes /dev/bus/usb/001/007.
        std::snprintf(node, sizeof node, "/dev/bus/usb/%03d/%03d", bridge.bus, bridge.address);
        boards.push_back({"ftdi", bridge.description, bridge.serial, node});
    }
    for (const SerialPort& port : FindSerialPorts(description)) {
        const bool seen = std::any_of(bridges.begin(), bridges.end(), [&](const FtdiBridge& b) {
            return b.bus == port.bus && b.address == port.address;
        });
        // The tty entry carries the description that was searched for.
        if (!seen) boards.push_back({"tty", description, port.serial, port.path});
    }
    return boards;
}
