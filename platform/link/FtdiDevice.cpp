#include "platform/link/FtdiDevice.h"

#include "platform/clock/Clock.h"
#include "platform/link/DeviceLock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <ftdi.h>
#include <libusb.h>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// The bridge flushes what it has received after this many milliseconds of quiet.
constexpr unsigned char kLatencyMs = 2;
// A single USB read gives up after this long, so that purges and the close are not held up.
constexpr int kUsbReadSliceMs = 20;
// Received bytes kept for the program at most; more than any reply the program reads.
constexpr std::size_t kReceiveLimit = 65536;

// libftdi has no queue status, so a reader thread keeps a receive buffer of our own, as the
// vendor's driver does; queue status and reads answer from that buffer.
class FtdiDevice : public LinkDevice
{
public:
    FtdiDevice(ftdi_context* ctx, std::string name, std::shared_ptr<DeviceLock> lock)
        : m_ctx(ctx), m_name(std::move(name)), m_lock(std::move(lock))
    {
        m_ctx->usb_read_timeout = kUsbReadSliceMs;
        m_reader = std::thread([this] { ReadLoop(); });
    }

    ~FtdiDevice() override
    {
        m_stop = true;
        m_reader.join();
        ftdi_usb_close(m_ctx);
        ftdi_free(m_ctx);
    }

    std::string Name() const override { return m_name; }

    bool SetBaudRate(std::uint32_t baud) override
    {
        UsbLock usb(*this);
        return ftdi_set_baudrate(m_ctx, static_cast<int>(baud)) == 0;
    }

    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override
    {
        m_readMs = readMs;
        UsbLock usb(*this);
        m_ctx->usb_write_timeout = static_cast<int>(writeMs);
        return true;
    }

    bool Purge(bool receive, bool transmit) override
    {
        UsbLock usb(*this);
        bool ok = true;
        if (receive) {
            ok = ftdi_tciflush(m_ctx) == 0 && ok;
            std::lock_guard buffer(m_bufferLock);
            m_received.clear();
        }
        if (transmit) ok = ftdi_tcoflush(m_ctx) == 0 && ok;
        return ok;
    }

    bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override
    {
        written = 0;
        if (m_failed) return false;
        const int n = ftdi_write_data(m_ctx, data, static_cast<int>(count));
        if (n < 0) return false;
        written = static_cast<std::size_t>(n);
        return true;
    }

    bool QueueStatus(std::size_t& waiting) override
    {
        std::lock_guard buffer(m_bufferLock);
        waiting = m_received.size();
        return !m_failed;
    }

    bool Read(std::uint8_t* data, std::size_t count, std::size_t& read) override
    {
        read = 0;
        Clock& clock = CurrentClock();
        const ClockMicros deadline = clock.NowMicros() + ClockMicros(m_readMs) * 1000;
        for (;;) {
            {
                std::lock_guard buffer(m_bufferLock);
                while (read < count && !m_received.empty()) {
                    data[read++] = m_received.front();
                    m_received.pop_front();
                }
            }
            if (read == count || m_failed) break;
            const ClockMicros left = deadline - clock.NowMicros();
            if (left <= 0) break;
            clock.SleepMicros(left < 1000 ? left : 1000);
        }
        return !m_failed || read > 0;
    }

private:
    // Control requests take the USB lock between two reads of the reader thread, which
    // stands back while one is waiting.
    class UsbLock
    {
    public:
        explicit UsbLock(FtdiDevice& device) : m_device(device)
        {
            ++m_device.m_controlWaiting;
            m_device.m_usb.lock();
            --m_device.m_controlWaiting;
        }
        ~UsbLock() { m_device.m_usb.unlock(); }
        UsbLock(const UsbLock&) = delete;
        UsbLock& operator=(const UsbLock&) = delete;

    private:
        FtdiDevice& m_device;
    };

    void ReadLoop()
    {
        unsigned char chunk[512];
        while (!m_stop) {
            if (m_controlWaiting > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            int n;
            {
                std::lock_guard usb(m_usb);
                // Never more than one USB transfer a call: ftdi_read_data drops what an
                // earlier transfer of the same call brought when a later one times out. So
                // ask for what libftdi holds already, or else for one byte (the rest of that
                // transfer stays in libftdi's buffer for the next call).
                const int held = static_cast<int>(m_ctx->readbuffer_remaining);
                n = ftdi_read_data(m_ctx, chunk, held > 0 ? std::min<int>(held, sizeof chunk) : 1);
                // The bytes go into the buffer before the USB lock is let go: a purge takes
                // that lock, so whatever was read before it is in the buffer it clears.
                if (n > 0) Keep(chunk, n);
            }
            // A slice that timed out brought nothing yet; the bridge is still there.
            if (n == LIBUSB_ERROR_TIMEOUT || n == LIBUSB_ERROR_INTERRUPTED) n = 0;
            if (n < 0) {
                m_failed = true;
                return;
            }
            // Let a purge or a configuration call in between two reads.
            if (n == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    void Keep(const unsigned char* bytes, int count)
    {
        std::lock_guard buffer(m_bufferLock);
        for (int i = 0; i < count && m_received.size() < kReceiveLimit; ++i)
            m_received.push_back(bytes[i]);
    }

    ftdi_context* m_ctx;
    std::string m_name;
    std::shared_ptr<DeviceLock> m_lock; // released after the device is closed
    std::thread m_reader;
    std::mutex m_usb;
    std::mutex m_bufferLock;
    std::deque<std::uint8_t> m_received;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::atomic<int> m_controlWaiting{0};
    std::uint32_t m_readMs = 1000;
};

// The strings of one bridge; false when it cannot be opened to read them. A device without a
// serial number has an empty one.
bool ReadStrings(ftdi_context* ctx, libusb_device* dev, std::string& description,
                 std::string* serial)
{
    char text[128] = {};
    if (ftdi_usb_get_strings(ctx, dev, nullptr, 0, text, sizeof text, nullptr, 0) < 0) return false;
    description = text;
    if (serial) {
        // Asked apart: libftdi fails the whole call for a device that has no serial number.
        char number[128] = {};
        if (ftdi_usb_get_strings(ctx, dev, nullptr, 0, nullptr, 0, number, sizeof number) < 0)
            number[0] = '\0';
        *serial = number;
    }
    return true;
}

// Calls visit for every FTDI bridge with that description, in bus and address order, until it
// returns true. The order does not hang on how libusb happens to list the bus.
template <typename Visit>
void ForEachBridge(ftdi_context* ctx, const std::string& description, Visit visit)
{
    ftdi_device_list* list = nullptr;
    // Vendor and product 0: every FTDI bridge that libftdi knows.
    if (ftdi_usb_find_all(ctx, &list, 0, 0) < 0) return;
    std::vector<std::pair<FtdiBridge, libusb_device*>> found;
    for (ftdi_device_list* entry = list; entry; entry = entry->next) {
        std::string text, serial;
        if (!ReadStrings(ctx, entry->dev, text, &serial) || text != description) continue;
        found.push_back({{text, serial, libusb_get_bus_number(entry->dev),
                          libusb_get_device_address(entry->dev)},
                         entry->dev});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.bus, a.first.address) < std::pair(b.first.bus, b.first.address);
    });
    for (const auto& [bridge, dev] : found)
        if (visit(bridge, dev)) break;
    ftdi_list_free(&list);
}

// Opens the device with that description (and serial number, unless empty) on an already
// initialised context, once its lock is taken: opening it sets the kernel's serial driver
// aside, which would take the device from a program that has its ttyUSB open. A board that
// another program holds ends the search (busy): no other board is taken instead.
std::optional<FtdiBridge> OpenByDescription(ftdi_context* ctx, const std::string& description,
                                            const std::string& serial, DeviceLocks& locks,
                                            std::shared_ptr<DeviceLock>& lock)
{
    std::optional<FtdiBridge> opened;
    ForEachBridge(ctx, description, [&](const FtdiBridge& bridge, libusb_device* dev) {
        if (!serial.empty() && bridge.serial != serial) return false;
        char node[32];
        std::snprintf(node, sizeof node, "/dev/bus/usb/%03d/%03d", bridge.bus, bridge.address);
        DeviceLockTaken taken = locks.Lock(node);
        if (taken.busy) return true;
        if (ftdi_usb_open_dev(ctx, dev) == 0) {
            opened = bridge;
            lock = std::move(taken.lock);
        }
        return opened.has_value();
    });
    return opened;
}

} // namespace

std::vector<FtdiBridge> FindFtdiBridges(const std::string& description)
{
    std::vector<FtdiBridge> bridges;
    ftdi_context* ctx = ftdi_new();
    if (!ctx) return bridges;
    ForEachBridge(ctx, description, [&](const FtdiBridge& bridge, libusb_device*) {
        bridges.push_back(bridge);
        return false;
    });
    ftdi_free(ctx);
    return bridges;
}

std::unique_ptr<LinkDevice> OpenFtdiDevice(const std::string& description, DeviceLocks& locks,
                                           const std::string& serial)
{
    ftdi_context* ctx = ftdi_new();
    if (!ctx) return nullptr;
    // Detach the kernel's serial driver for the command and give the device back to it when
    // the link closes, so that its ttyUSB device comes back.
    ctx->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
    std::shared_ptr<DeviceLock> lock;
    const std::optional<FtdiBridge> bridge =
        OpenByDescription(ctx, description, serial, locks, lock);
    if (!bridge) {
        ftdi_free(ctx);
        return nullptr;
    }
    const bool configured = ftdi_set_baudrate(ctx, 115200) == 0 &&
                            ftdi_set_line_property(ctx, BITS_8, STOP_BIT_1, NONE) == 0 &&
                            ftdi_setflowctrl(ctx, SIO_DISABLE_FLOW_CTRL) == 0 &&
                            ftdi_set_latency_timer(ctx, kLatencyMs) == 0;
    if (!configured) {
        ftdi_usb_close(ctx);
        ftdi_free(ctx);
        return nullptr;
    }
    std::string name = "libftdi " + bridge->description;
    if (!bridge->serial.empty()) name += " serial " + bridge->serial;
    return std::make_unique<FtdiDevice>(ctx, std::move(name), std::move(lock));
}
