/*
 * Finds the ttyUSB entries under a sysfs tty class directory whose USB parent's product file
 * matches a given text, and reads each parent's serial, bus and device numbers into a SerialPort.
 * The results come out sorted by ttyUSB number. TerminalLockNode follows a path's symbolic links
 * to a ttyUSB name, then maps it through the same parent lookup to a bus/address node under
 * usbDevRoot. For any other terminal it returns the resolved path.
 */
#include "platform/link/SerialPortFinder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The number of a name "ttyUSB<digits>", or -1 for any other name.
long TtyUsbNumber(const std::string& name)
{
    constexpr std::string_view prefix = "ttyUSB";
    // A bare "ttyUSB" with no digits is rejected as well as any other prefix.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    // At most six digits, so the number cannot overflow; "ttyUSB12" gives 12.
    if (name.size() > prefix.size() + 6) return -1;
    long number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::string FirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// The USB device a tty belongs to: the nearest parent of the tty's device directory that has
// a product string (the port, its interface, then the device itself); empty when none has.
fs::path UsbDeviceOf(const fs::path& ttyEntry)
{
    std::error_code ec;
    fs::path dir = fs::canonical(ttyEntry / "device", ec);
    if (ec) return {};
    // Looks at the resolved device directory and at most three parents above it, stopping early at
    // the filesystem root, whose parent is itself.
    for (int level = 0; level < 4 && !dir.empty(); ++level) {
        if (fs::is_regular_file(dir / "product", ec)) return dir;
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

int NumberIn(const fs::path& file)
{
    const std::string text = FirstLine(file);
    // Empty text or more than six characters gives -1, as does any non-digit; "005" gives 5.
    if (text.empty() || text.size() > 6) return -1;
    int number = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

std::vector<SerialPort> FindSerialPorts(const std::string& product, const std::string& ttyClassRoot,
                                        const std::string& devRoot)
{
    std::vector<std::pair<long, SerialPort>> found;
    // An empty product would otherwise match a parent whose product file is empty.
    if (product.empty()) return {};
    std::error_code ec;
    // A missing root or an iteration error ends the walk, keeping whatever was found so far.
    for (fs::directory_iterator it(ttyClassRoot, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long number = TtyUsbNumber(name);
        if (number < 0) continue;
        const fs::path usb = UsbDeviceOf(it->path());
        if (usb.empty() || FirstLine(usb / "product") != product) continue;
        SerialPort port;
        port.path = (fs::path(devRoot) / name).string();
        port.serial = FirstLine(usb / "serial");
        port.bus = NumberIn(usb / "busnum");
        port.address = NumberIn(usb / "devnum");
        found.emplace_back(number, port);
    }
    // Numeric order puts ttyUSB2 before ttyUSB10, which ordering by name would not.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SerialPort> ports;
    for (auto& entry : found) ports.push_back(std::move(entry.second));
    return ports;
}

std::vector<std::string> FindSerialPortsByProduct(const std::string& product,
                                                  const std::string& ttyClassRoot,
                                                  const std::string& devRoot)
{
    std::vector<std::string> paths;
    for (const SerialPort& port : FindSerialPorts(product, ttyClassRoot, devRoot))
        paths.push_back(port.path);
    return paths;
}

std::string TerminalLockNode(const std::string& path, const std::string& ttyClassRoot,
                             const std::string& usbDevRoot)
{
    // The name the kernel gave the terminal: the path's own, or that of the file its
    // symbolic links lead to (a udev link such as /dev/quillon-board, /dev/serial/by-id/...).
    fs::path terminal = path;
    // At most 40 links are followed, so a link cycle cannot loop for ever. The walk stops once the
    // name is a ttyUSB name or readlink fails, as it does on a file that is not a link.
    for (int hops = 0; hops < 40 && TtyUsbNumber(terminal.filename().string()) < 0; ++hops) {
        char target[4096];
        // One byte is kept free for the terminator that readlink does not write.
        const ssize_t n = ::readlink(terminal.c_str(), target, sizeof target - 1);
        if (n <= 0) break;
        target[n] = '\0';
        // A relative target is resolved against the link's own directory; an absolute one replaces
        // the path whole.
        terminal = (terminal.parent_path() / target).lexically_normal();
    }
    const std::string name = terminal.filename().string();
    if (TtyUsbNumber(name) >= 0) {
        const fs::path usb = UsbDeviceOf(fs::path(ttyClassRoot) / name);
        const int bus = usb.empty() ? -1 : NumberIn(usb / "busnum");
        const int address = usb.empty() ? -1 : NumberIn(usb / "devnum");
        if (bus >= 0 && address >= 0) {
            char node[32];
            // Bus 1, address 5 gives "/001/005".
            std::snprintf(node, sizeof node, "/%03d/%03d", bus, address);
            return usbDevRoot + node;
        }
    }
    // A path that is not a ttyUSB device, or whose bus or address is unknown, is returned as
    // resolved through its links, normalized only lexically.
    return terminal.string();
}
