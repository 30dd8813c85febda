#pragma once
// An FTDI bridge (an FT232R) with the simulated board behind it, as the kernel's usbdevfs
// shows it to libusb. umockdev routes every ioctl on the device node here: control and bulk
// transfers (asynchronous URBs that libusb submits, reaps and discards on a time-out),
// interface claims, and the requests that detach the kernel's serial driver and attach it
// again, which are recorded. Time is real: the board keeps wire time on the real clock.
#include "boardsim/SimBoard.h"
#include "platform/usb/Ft232rChip.h"

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <umockdev.h>
#include <vector>

class EmulatedFtdiBridge
{
public:
    EmulatedFtdiBridge(SimBoard& board, std::string product, std::string serial);
    ~EmulatedFtdiBridge();
    EmulatedFtdiBridge(const EmulatedFtdiBridge&) = delete;
    EmulatedFtdiBridge& operator=(const EmulatedFtdiBridge&) = delete;

    // The device and configuration descriptors, as sysfs shows them in "descriptors".
    std::vector<std::uint8_t> Descriptors() const;
    const std::string& Product() const { return m_product; }
    const std::string& Serial() const { return m_serial; }
    UMockdevIoctlBase* Handler() const { return m_handler; }

    // Runs fn with the board, or the chip, while the bridge does not touch them.
    template <typename Fn> auto WithBoard(Fn fn)
    {
        std::lock_guard lock(m_lock);
        return fn(m_board);
    }
    template <typename Fn> auto WithChip(Fn fn)
    {
        std::lock_guard lock(m_lock);
        return fn(m_chip);
    }

    // The cable is pulled: transfers under way end as the kernel ends them then, and every
    // handle open now fails from here on. The board's link goes with it.
    void Unplug();
    // Plugged in again (handles opened from now on work); the board's link is back.
    void Replug();
    // Pulls the cable once this many more bytes have gone from the host to the board.
    void UnplugAfterBytesFromHost(std::size_t bytes);
    // Pulls the cable once this many more of the board's bytes have gone to the host.
    void UnplugAfterBytesToHost(std::size_t bytes);

    // The kernel's serial driver has the interface.
    bool KernelDriverBound() const;
    // "detach" and "reattach" of the kernel's serial driver, in order.
    std::vector<std::string> DriverEvents() const;
    // Bulk IN transfers the host gave up on (time-outs).
    int DiscardedInTransfers() const;

private:
    struct Urb
    {
        UMockdevIoctlClient* client = nullptr;
        UMockdevIoctlData* data = nullptr;   // the usbdevfs_urb, ours until it is reaped
        UMockdevIoctlData* buffer = nullptr; // its transfer buffer
        std::size_t filled = 0;
    };

    static gboolean OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self);
    static void OnConnected(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self);

    // Each returns the ioctl's result and errno through complete.
    void Handle(UMockdevIoctlClient* client);
    void Submit(UMockdevIoctlClient* client, UMockdevIoctlData* arg);
    bool Reap(UMockdevIoctlClient* client, UMockdevIoctlData* arg);
    void Discard(UMockdevIoctlClient* client, UMockdevIoctlData* arg);
    void DriverRequest(UMockdevIoctlClient* client, unsigned long request, UMockdevIoctlData* arg);
    void ControlTransfer(Urb& urb);
    bool StandardRequest(const std::uint8_t* setup, std::vector<std::uint8_t>& reply) const;

    // Moves transfers along at now; completed ones wait to be reaped.
    void Pump();
    void Finish(Urb urb, int status);
    void Release(Urb& urb);
    void PullCable();
    // A handle opened before the cable was last pulled.
    bool Dead(UMockdevIoctlClient* client) const;

    SimBoard& m_board;
    Ft232rChip m_chip;
    std::string m_product;
    std::string m_serial;
    UMockdevIoctlBase* m_handler = nullptr;

    mutable std::mutex m_lock;
    std::deque<Urb> m_out, m_in, m_done;
    // The plug-in each handle was opened in. umockdev reuses the memory of a closed handle
    // for the next one without a word, so a handle is known by when it connected.
    std::map<UMockdevIoctlClient*, int> m_opened;
    int m_plugIn = 0; // raised when the cable is pulled
    bool m_plugged = true;
    std::size_t m_unplugAt = 0;     // bytes from the host; 0: never
    std::size_t m_unplugToHost = 0; // bytes to the host; 0: never
    bool m_kernelDriver = true;     // ftdi_sio binds the bridge when it is plugged in
    UMockdevIoctlClient* m_claimedBy = nullptr;
    std::vector<std::string> m_driverEvents;
    int m_discardedIn = 0;
};
