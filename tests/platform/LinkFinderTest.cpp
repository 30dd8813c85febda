/*
 * Tests FindSerialPortsByProduct against a miniature sysfs tree built under the temporary folder.
 * SysfsTree lays out class/tty entries that are either plain or carry a device link into a USB
 * port directory, with the product file two levels above the port. The tree is removed both when
 * built and when destroyed.
 */
#include "platform/link/SerialPortFinder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A sysfs tree in miniature: class/tty/<name>/device links to the port directory of a USB
// device whose product string sits two levels up.
class SysfsTree
{
public:
    SysfsTree() : m_root(fs::temp_directory_path() / "quillon-sysfs-test")
    {
        // The folder name is fixed, so leftovers from a run that did not finish are removed before
        // building.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "class/tty");
    }
    ~SysfsTree() { fs::remove_all(m_root); }

    void AddUsbSerial(const std::string& tty, const std::string& product)
    {
        const fs::path usb = m_root / "devices/usb1" / ("1-" + tty);
        const fs::path port = usb / "1-1:1.0" / tty;
        fs::create_directories(port);
        // The product file goes in usb, two levels above port, the position the finder reads it
        // from.
        std::ofstream(usb / "product") << product << "\n";
        fs::create_directories(m_root / "class/tty" / tty);
        fs::create_directory_symlink(port, m_root / "class/tty" / tty / "device");
    }
    void AddPlain(const std::string& tty) { fs::create_directories(m_root / "class/tty" / tty); }

    std::string ClassRoot() const { return (m_root / "class/tty").string(); }

private:
    fs::path m_root;
};

} // namespace

TEST(SerialPortFinder, FindsUsbSerialPortsByProduct)
{
    SysfsTree tree;
    tree.AddUsbSerial("ttyUSB10", "VOLKRIN");
    tree.AddUsbSerial("ttyUSB2", "VOLKRIN");
    tree.AddUsbSerial("ttyUSB0", "FT232R USB UART");
    tree.AddUsbSerial("ttyACM0", "VOLKRIN"); // not a ttyUSB
    tree.AddPlain("ttyS0");
    // Only exact product matches on ttyUSB names count, so ttyACM0, ttyS0 and the FT232R port are
    // left out. ttyUSB2 comes before ttyUSB10.
    EXPECT_EQ(FindSerialPortsByProduct("VOLKRIN", tree.ClassRoot(), "/dev"),
              (std::vector<std::string>{"/dev/ttyUSB2", "/dev/ttyUSB10"}));
    // A prefix of the product, an empty product and a missing class root each yield an empty list.
    EXPECT_TRUE(FindSerialPortsByProduct("VOLKRI", tree.ClassRoot()).empty());
    EXPECT_TRUE(FindSerialPortsByProduct("", tree.ClassRoot()).empty());
    EXPECT_TRUE(FindSerialPortsByProduct("VOLKRIN", "/nonexistent").empty());
}
