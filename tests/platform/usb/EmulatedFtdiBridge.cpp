/*
 * Emulates a USB serial bridge chip in front of a SimBoard by answering the usbdevfs ioctls that
 * umockdev forwards from a client process. OnIoctl passes each request to Handle, which sends
 * reaps to Reap, submits and discards to Submit and Discard, and interface ownership requests to
 * DriverRequest. Control transfers are answered at once. Bulk URBs wait in m_out and m_in until
 * Pump moves bytes through m_chip, and Finish then parks each one in m_done for a later reap. The
 * queues and plug state are shared with the test thread under m_lock, and m_plugIn counts cable
 * pulls so that Dead can reject handles from an earlier plug-in.
 */
#include "platform/usb/EmulatedFtdiBridge.h"

#include "platform/clock/RealClock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <thread>

namespace {

// One clock for every bridge in the process; control requests and Pump stamp the chip's work with
// its NowMicros.
RealClock g_clock;

// The two endpoint addresses the descriptors advertise; Submit queues a bulk URB only when it is
// aimed at exactly one of them, and refuses any other endpoint with EINVAL.
constexpr std::uint8_t kBulkIn = 0x81;
constexpr std::uint8_t kBulkOut = 0x02;
// Copied back to the client for USBDEVFS_GET_CAPABILITIES.
constexpr std::uint32_t kCapabilities = USBDEVFS_CAP_BULK_CONTINUATION |
                                        USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
                                        USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
// When nothing is ready, a reap waits this long before it says so, so that libusb, which
// polls a node that is always ready, does not spin.
constexpr auto kIdleReap = std::chrono::microseconds(200);

// Builds a USB string descriptor: a length byte, type 3, then each char as a two-byte unit with a
// zero high byte. For example, "FTDI" gives 10 bytes: 10, 3, 'F', 0, 'T', 0, 'D', 0, 'I', 0.
std::vector<std::uint8_t> StringDescriptor(const std::string& text)
{
    std::vector<std::uint8_t> d = {static_cast<std::uint8_t>(2 + 2 * text.size()), 3};
    for (char c : text) {
        d.push_back(static_cast<std::uint8_t>(c));
        d.push_back(0);
    }
    return d;
}

} // namespace

// Creates the umockdev handler and routes its ioctl and connect signals to the static trampolines,
// with this bridge as user data; the destructor disconnects them again.
EmulatedFtdiBridge::EmulatedFtdiBridge(SimBoard& board, std::string product, std::string serial)
    : m_board(board), m_chip(board), m_product(std::move(product)), m_serial(std::move(serial))
{
    m_handler = umockdev_ioctl_base_new();
    g_signal_connect(m_handler, "handle-ioctl", G_CALLBACK(OnIoctl), this);
    g_signal_connect(m_handler, "client-connected", G_CALLBACK(OnConnected), this);
}

// Disconnects the signals first, so that no callback can reach a bridge being destroyed. It then
// drops the references held by every queued URB under the lock, and drops the handler last.
EmulatedFtdiBridge::~EmulatedFtdiBridge()
{
    g_signal_handlers_disconnect_by_data(m_handler, this);
    std::lock_guard lock(m_lock);
    for (auto* queue : {&m_out, &m_in, &m_done})
        for (Urb& urb : *queue) Release(urb);
    g_object_unref(m_handler);
}

// The device and configuration descriptors back to back. StandardRequest serves the first 18 bytes
// as the device descriptor and the rest as the configuration. The serial string index is 3 only
// when a serial is set and 0 otherwise, which matches the string that StandardRequest can give.
std::vector<std::uint8_t> EmulatedFtdiBridge::Descriptors() const
{
    const std::uint8_t serialIndex = m_serial.empty() ? 0 : 3;
    return {// device: USB 2.0, vendor 0403, product 6001, release 6.00 (an FT232R)
            18, 1, 0x00, 0x02, 0, 0, 0, 8, 0x03, 0x04, 0x01, 0x60, 0x00, 0x06, 1, 2, serialIndex, 1,
            // one configuration, bus powered, 90 mA
            9, 2, 32, 0, 1, 1, 0, 0xA0, 45,
            // one vendor-specific interface with two bulk endpoints of 64 bytes
            9, 4, 0, 0, 2, 0xFF, 0xFF, 0xFF, 2, 7, 5, kBulkIn, 2, 64, 0, 0, 7, 5, kBulkOut, 2, 64,
            0, 0};
}

// Pulls the cable from the test thread; the lock keeps this from interleaving with an ioctl being
// handled.
void EmulatedFtdiBridge::Unplug()
{
    std::lock_guard lock(m_lock);
    PullCable();
}

// Plugs back in with the kernel driver bound again and both unplug triggers cleared. m_plugIn is
// left as it is, so handles opened before the pull stay Dead, and the host must open the device
// anew.
void EmulatedFtdiBridge::Replug()
{
    std::lock_guard lock(m_lock);
    m_plugged = true;
    m_kernelDriver = true;
    m_unplugAt = 0;
    m_unplugToHost = 0;
    m_board.Reconnect();
}

// Arms a trigger so that, after this many more bytes from the host, Pump pulls the cable. For
// example, with 100 bytes already taken and bytes = 5, m_unplugAt becomes 105. A value of 0 means
// no trigger, so calling with 0 before any byte has flowed arms nothing.
void EmulatedFtdiBridge::UnplugAfterBytesFromHost(std::size_t bytes)
{
    std::lock_guard lock(m_lock);
    m_unplugAt = m_chip.BytesFromHost() + bytes;
}

// Same as above for bytes sent to the host, but Pump checks it only after filling IN URBs. The URB
// that crossed the count therefore finishes normally, and only the later ones fail.
void EmulatedFtdiBridge::UnplugAfterBytesToHost(std::size_t bytes)
{
    std::lock_guard lock(m_lock);
    m_unplugToHost = m_chip.BytesToHost() + bytes;
}

bool EmulatedFtdiBridge::KernelDriverBound() const
{
    std::lock_guard lock(m_lock);
    return m_kernelDriver;
}

// A copy taken under the lock, so the test can read it while an ioctl thread appends.
std::vector<std::string> EmulatedFtdiBridge::DriverEvents() const
{
    std::lock_guard lock(m_lock);
    return m_driverEvents;
}

// Counts the IN URBs that Discard took back before they finished.
int EmulatedFtdiBridge::DiscardedInTransfers() const
{
    std::lock_guard lock(m_lock);
    return m_discardedIn;
}

// True for a client that never came through OnConnected, or that connected under an earlier
// plug-in or while unplugged. Callers hold m_lock.
bool EmulatedFtdiBridge::Dead(UMockdevIoctlClient* client) const
{
    auto it = m_opened.find(client);
    return it == m_opened.end() || it->second != m_plugIn;
}

// Returns TRUE to tell umockdev the request is handled here; Handle completes the client on every
// path, sometimes after a short wait.
gboolean EmulatedFtdiBridge::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self)
{
    static_cast<EmulatedFtdiBridge*>(self)->Handle(client);
    return TRUE;
}

// Runs when a process opens the device node. It stamps the client with the current plug-in number,
// or with -1 while unplugged, which Dead later compares against.
void EmulatedFtdiBridge::OnConnected(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self)
{
    auto* bridge = static_cast<EmulatedFtdiBridge*>(self);
    std::lock_guard lock(bridge->m_lock);
    // Whatever an earlier handle at this address left is gone with it.
    for (auto* queue : {&bridge->m_out, &bridge->m_in, &bridge->m_done}) {
        for (auto it = queue->begin(); it != queue->end();) {
            if (it->client != client) {
                ++it;
                continue;
            }
            bridge->Release(*it);
            it = queue->erase(it);
        }
    }
    // A claim left behind by an earlier handle at this client address would otherwise make
    // CLAIMINTERFACE fail with EBUSY.
    if (bridge->m_claimedBy == client) bridge->m_claimedBy = nullptr;
    bridge->m_opened[client] = bridge->m_plugged ? bridge->m_plugIn : -1;
}

void EmulatedFtdiBridge::Handle(UMockdevIoctlClient* client)
{
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    // Both reap requests get the same handling: one try, a kIdleReap sleep without the lock so
    // other ioctls can progress, then a second try. A failure reports ENODEV for a dead handle, so
    // libusb sees the device gone, and EAGAIN otherwise.
    if (request == USBDEVFS_REAPURB || request == USBDEVFS_REAPURBNDELAY) {
        // A reap is not refused for a dead handle, so the URBs that PullCable failed with
        // ESHUTDOWN can still be collected.
        if (Reap(client, arg)) return;
        std::this_thread::sleep_for(kIdleReap);
        if (!Reap(client, arg)) {
            std::lock_guard lock(m_lock);
            umockdev_ioctl_client_complete(client, -1, Dead(client) ? ENODEV : EAGAIN);
        }
        return;
    }
    std::lock_guard lock(m_lock);
    // Any other request from a handle opened before the last pull, or while unplugged, fails with
    // ENODEV before it touches any state.
    if (Dead(client)) {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return;
    }
    switch (request) {
    case USBDEVFS_SUBMITURB:
        Submit(client, arg);
        return;
    case USBDEVFS_DISCARDURB:
        Discard(client, arg);
        return;
    case USBDEVFS_GET_CAPABILITIES: {
        UMockdevIoctlData* caps =
            umockdev_ioctl_data_resolve(arg, 0, sizeof(std::uint32_t), nullptr);
        if (caps) std::memcpy(caps->data, &kCapabilities, sizeof kCapabilities);
        umockdev_ioctl_client_complete(client, caps ? 0 : -1, caps ? 0 : EFAULT);
        if (caps) g_object_unref(caps);
        return;
    }
    // Accepted without changing the emulation.
    case USBDEVFS_SETCONFIGURATION:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_RESET:
    case USBDEVFS_RESETEP:
    case USBDEVFS_CLEAR_HALT:
        umockdev_ioctl_client_complete(client, 0, 0);
        return;
    default:
        DriverRequest(client, request, arg);
        return;
    }
}

// Decides who owns the interface. m_kernelDriver stands for the kernel serial driver being bound,
// and m_claimedBy for the usbfs client holding the interface. A plain claim needs the driver
// detached first. Runs under the m_lock taken in Handle.
void EmulatedFtdiBridge::DriverRequest(UMockdevIoctlClient* client, unsigned long request,
                                       UMockdevIoctlData* arg)
{
    // Turns 0 into success, and any errno into a -1 result carrying that errno.
    auto complete = [client](int error) {
        umockdev_ioctl_client_complete(client, error ? -1 : 0, error);
    };
    switch (request) {
    case USBDEVFS_GETDRIVER: {
        UMockdevIoctlData* data =
            umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_getdriver), nullptr);
        if (!data) return complete(EFAULT);
        auto* info = reinterpret_cast<usbdevfs_getdriver*>(data->data);
        // Reports "usbfs" while a client holds the claim, the kernel driver while it is bound, and
        // ENODATA when neither holds it, as after a detach with no claim yet.
        const char* name = m_claimedBy ? "usbfs" : m_kernelDriver ? "ftdi_sio" : nullptr;
        if (name) std::snprintf(info->driver, sizeof info->driver, "%s", name);
        g_object_unref(data);
        return complete(name ? 0 : ENODATA);
    }
    case USBDEVFS_IOCTL: {
        UMockdevIoctlData* data =
            umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_ioctl), nullptr);
        if (!data) return complete(EFAULT);
        const int code = reinterpret_cast<usbdevfs_ioctl*>(data->data)->ioctl_code;
        g_object_unref(data);
        // DISCONNECT unbinds the driver and logs "detach". With no driver bound, it fails with
        // ENODATA and logs nothing.
        if (code == static_cast<int>(USBDEVFS_DISCONNECT)) {
            if (!m_kernelDriver) return complete(ENODATA);
            m_kernelDriver = false;
            m_driverEvents.push_back("detach");
            return complete(0);
        }
        // CONNECT is refused while a client holds the claim. It logs "reattach" only when the
        // driver was unbound, so a second CONNECT adds no event.
        if (code == static_cast<int>(USBDEVFS_CONNECT)) {
            if (m_claimedBy) return complete(EBUSY);
            if (!m_kernelDriver) m_driverEvents.push_back("reattach");
            m_kernelDriver = true;
            return complete(0);
        }
        return complete(ENOTTY);
    }
    // Detaches and claims in one step. The same client may repeat it; another client gets EBUSY.
    case USBDEVFS_DISCONNECT_CLAIM: {
        if (m_claimedBy && m_claimedBy != client) return complete(EBUSY);
        if (m_kernelDriver) {
            m_kernelDriver = false;
            m_driverEvents.push_back("detach");
        }
        m_claimedBy = client;
        return complete(0);
    }
    case USBDEVFS_CLAIMINTERFACE:
        // The interface is the kernel driver's until it is detached.
        if (m_kernelDriver || (m_claimedBy && m_claimedBy != client)) return complete(EBUSY);
        m_claimedBy = client;
        return complete(0);
    // Only the claiming client may release. Releasing does not rebind the kernel driver; that
    // takes a separate CONNECT.
    case USBDEVFS_RELEASEINTERFACE:
        if (m_claimedBy != client) return complete(EINVAL);
        m_claimedBy = nullptr;
        return complete(0);
    default:
        return complete(ENOTTY);
    }
}

// Resolves the URB struct and then its buffer from the client's memory, and Release later drops
// each reference. The URB is then answered at once (control), queued (bulk), or refused. The
// submit ioctl completes before Pump runs, so the URB's own result only reaches the client through
// a reap.
void EmulatedFtdiBridge::Submit(UMockdevIoctlClient* client, UMockdevIoctlData* arg)
{
    Urb urb;
    urb.client = client;
    urb.data = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
    if (!urb.data) {
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return;
    }
    auto* u = reinterpret_cast<usbdevfs_urb*>(urb.data->data);
    urb.buffer = umockdev_ioctl_data_resolve(urb.data, offsetof(usbdevfs_urb, buffer),
                                             static_cast<gsize>(u->buffer_length), nullptr);
    if (!urb.buffer) {
        Release(urb);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return;
    }
    u->status = 0;
    u->actual_length = 0;
    // A control URB must hold at least the 8-byte setup packet at the start of its buffer; a
    // shorter one falls through to EINVAL.
    if (u->type == USBDEVFS_URB_TYPE_CONTROL && u->buffer_length >= 8) {
        ControlTransfer(urb);
    } else if (u->type == USBDEVFS_URB_TYPE_BULK && u->endpoint == kBulkIn) {
        m_in.push_back(urb);
    } else if (u->type == USBDEVFS_URB_TYPE_BULK && u->endpoint == kBulkOut) {
        m_out.push_back(urb);
    } else {
        Release(urb);
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return;
    }
    umockdev_ioctl_client_complete(client, 0, 0);
    Pump();
}

void EmulatedFtdiBridge::ControlTransfer(Urb& urb)
{
    const std::uint8_t* setup = urb.buffer->data;
    // The setup packet's value, index and length fields are little-endian 16-bit numbers at bytes
    // 2, 4 and 6. Request-type bits 0x60 being zero means a standard request; any other request
    // goes to the chip model.
    const std::uint16_t value = setup[2] | (setup[3] << 8);
    const std::uint16_t index = setup[4] | (setup[5] << 8);
    const std::uint16_t length = setup[6] | (setup[7] << 8);
    std::vector<std::uint8_t> reply;
    const bool standard = (setup[0] & 0x60) == 0;
    const bool ok =
        standard ? StandardRequest(setup, reply)
                 : m_chip.Control(setup[0], setup[1], value, index, reply, g_clock.NowMicros());
    auto* u = reinterpret_cast<usbdevfs_urb*>(urb.data->data);
    if (!ok) {
        Finish(urb, -EPIPE); // a stall
        return;
    }
    // The copy is cut to the smallest of the reply, the host's wLength and the buffer room after
    // the setup packet. For example, an 18-byte device descriptor asked for with wLength 8 copies
    // 8 bytes.
    const std::size_t n = std::min<std::size_t>(
        {reply.size(), length, static_cast<std::size_t>(u->buffer_length) - 8});
    if (n > 0) std::memcpy(urb.buffer->data + 8, reply.data(), n);
    // A device-to-host request reports the count copied; a host-to-device request reports all
    // wLength bytes as sent.
    urb.filled = (setup[0] & 0x80) ? n : length;
    Finish(urb, 0);
}

// Serves only GET_DESCRIPTOR, with type in byte 3 and index in byte 2. Any other standard request
// succeeds when its request type is 0x00 and stalls otherwise. For strings, index 0 is the
// language list, 1 to 3 the texts, and 3 only when a serial is set.
bool EmulatedFtdiBridge::StandardRequest(const std::uint8_t* setup,
                                         std::vector<std::uint8_t>& reply) const
{
    if (setup[0] != 0x80 || setup[1] != 6) return setup[0] == 0x00; // settings are taken
    const int type = setup[3];
    const int index = setup[2];
    const std::vector<std::uint8_t> all = Descriptors();
    if (type == 1) {
        reply.assign(all.begin(), all.begin() + 18);
    } else if (type == 2) {
        reply.assign(all.begin() + 18, all.end());
    } else if (type == 3 && index == 0) {
        reply = {4, 3, 0x09, 0x04}; // US English
    } else if (type == 3 && index == 1) {
        reply = StringDescriptor("FTDI");
    } else if (type == 3 && index == 2) {
        reply = StringDescriptor(m_product);
    } else if (type == 3 && index == 3 && !m_serial.empty()) {
        reply = StringDescriptor(m_serial);
    } else {
        return false;
    }
    return true;
}

// Pumps first, so bytes that arrived since the last call can finish a URB. It then gives the
// client the oldest finished URB of its own by writing that URB's address in the client into the
// reap argument. It returns false without completing when none is ready, and leaves the answer to
// Handle.
bool EmulatedFtdiBridge::Reap(UMockdevIoctlClient* client, UMockdevIoctlData* arg)
{
    std::lock_guard lock(m_lock);
    Pump();
    auto it = std::find_if(m_done.begin(), m_done.end(),
                           [client](const Urb& urb) { return urb.client == client; });
    if (it == m_done.end()) return false;
    // An unreadable target still counts as handled: the client gets EFAULT, and the URB stays in
    // m_done for the next reap.
    UMockdevIoctlData* target = umockdev_ioctl_data_resolve(arg, 0, sizeof(void*), nullptr);
    if (!target) {
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return true;
    }
    umockdev_ioctl_data_set_ptr(target, 0, it->data);
    umockdev_ioctl_client_complete(client, 0, 0);
    g_object_unref(target);
    Release(*it);
    m_done.erase(it);
    return true;
}

// The argument is the URB's address in the client, which is matched against client_addr. Only
// queued bulk URBs can be taken back, and the one taken is finished with -ENOENT, so a reap
// returns it as cancelled.
void EmulatedFtdiBridge::Discard(UMockdevIoctlClient* client, UMockdevIoctlData* arg)
{
    gulong address = 0;
    // Copies no more than the argument holds, so a short argument leaves the high bytes of address
    // zero.
    std::memcpy(&address, arg->data, std::min<std::size_t>(sizeof address, arg->data_len));
    for (std::deque<Urb>* queue : {&m_in, &m_out}) {
        auto it = std::find_if(queue->begin(), queue->end(), [&](const Urb& urb) {
            return urb.client == client && urb.data->client_addr == address;
        });
        if (it == queue->end()) continue;
        if (queue == &m_in) ++m_discardedIn;
        Urb urb = *it;
        queue->erase(it);
        Finish(urb, -ENOENT);
        umockdev_ioctl_client_complete(client, 0, 0);
        return;
    }
    umockdev_ioctl_client_complete(client, -1, EINVAL); // done already, or never ours
}

// Moves bytes between the queued bulk URBs and the chip, in submit order, and does nothing while
// unplugged. An OUT URB finishes only once its whole buffer is taken. IN URBs finish as FillIn
// reports each one done, with urb.filled carrying progress across calls. Callers hold m_lock.
void EmulatedFtdiBridge::Pump()
{
    if (!m_plugged) return;
    const ClockMicros now = g_clock.NowMicros();
    while (!m_out.empty()) {
        Urb& urb = m_out.front();
        const auto* u = reinterpret_cast<usbdevfs_urb*>(urb.data->data);
        std::size_t want = static_cast<std::size_t>(u->buffer_length) - urb.filled;
        // With a trigger armed, the chip is offered no byte past it. For example, m_unplugAt 105
        // with 103 taken caps want at 2.
        if (m_unplugAt > 0) want = std::min(want, m_unplugAt - m_chip.BytesFromHost());
        urb.filled += m_chip.TakeFromHost(urb.buffer->data + urb.filled, want, now);
        const bool cablePulled = m_unplugAt > 0 && m_chip.BytesFromHost() >= m_unplugAt;
        // Pulling here fails the current URB along with all queued OUT and IN URBs, so the partly
        // sent one ends with ESHUTDOWN and its filled count.
        if (cablePulled || !m_board.Connected()) {
            PullCable();
            return;
        }
        // The chip took less than the rest of the buffer, so the URB stays at the front for the
        // next pump instead of finishing short.
        if (urb.filled < static_cast<std::size_t>(u->buffer_length)) break;
        Urb done = urb;
        m_out.pop_front();
        Finish(done, 0);
    }
    while (!m_in.empty()) {
        Urb& urb = m_in.front();
        const auto* u = reinterpret_cast<usbdevfs_urb*>(urb.data->data);
        if (!m_chip.FillIn(urb.buffer->data, static_cast<std::size_t>(u->buffer_length), urb.filled,
                           now))
            break;
        Urb done = urb;
        m_in.pop_front();
        Finish(done, 0);
    }
    if (m_unplugToHost > 0 && m_chip.BytesToHost() >= m_unplugToHost) PullCable();
}

// Writes status and length back into the client's URB struct and parks the URB in m_done, where
// its references stay until Reap or the destructor releases them.
void EmulatedFtdiBridge::Finish(Urb urb, int status)
{
    auto* u = reinterpret_cast<usbdevfs_urb*>(urb.data->data);
    u->status = status;
    u->actual_length = static_cast<int>(urb.filled);
    m_done.push_back(urb);
}

// Clears both pointers after dropping them, so a second Release of the same Urb does nothing.
void EmulatedFtdiBridge::Release(Urb& urb)
{
    if (urb.buffer) g_object_unref(urb.buffer);
    if (urb.data) g_object_unref(urb.data);
    urb.buffer = urb.data = nullptr;
}

// Does nothing when already unplugged. Bumping m_plugIn makes every handle opened so far Dead, and
// both the claim and the driver binding go with the device.
void EmulatedFtdiBridge::PullCable()
{
    if (!m_plugged) return;
    m_plugged = false;
    ++m_plugIn;
    m_claimedBy = nullptr;
    m_kernelDriver = false;
    // The host controller ends what was in flight; libusb reaps it as "no device".
    for (std::deque<Urb>* queue : {&m_out, &m_in}) {
        while (!queue->empty()) {
            Urb urb = queue->front();
            queue->pop_front();
            Finish(urb, -ESHUTDOWN);
        }
    }
    // The board may already have dropped by itself, which is one way Pump gets here, so it is
    // disconnected only if still connected.
    if (m_board.Connected()) m_board.Disconnect();
}
