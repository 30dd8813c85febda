#include "platform/link/Ftd2xx.h"

#include "platform/clock/Clock.h"
#include "platform/link/DeviceLock.h"
#include "platform/link/LinkDevice.h"
#include "platform/link/LinkSelect.h"
#include "platform/link/LinkTap.h"

#include <cstring>
#include <memory>
#include <set>

namespace {

struct LinkHandle
{
    std::unique_ptr<LinkDevice> device;
};

// Handles given out and not yet closed. A stale or foreign handle is refused instead of
// being followed.
std::set<LinkHandle*>& OpenHandles()
{
    static std::set<LinkHandle*> handles;
    return handles;
}

std::string& LastName()
{
    static std::string name;
    return name;
}

LinkTap* g_tap = nullptr;

LinkDevice* DeviceOf(FT_HANDLE handle)
{
    auto* link = static_cast<LinkHandle*>(handle);
    if (!link || !OpenHandles().count(link)) return nullptr;
    return link->device.get();
}

} // namespace

LinkTap* SetLinkTap(LinkTap* tap)
{
    LinkTap* previous = g_tap;
    g_tap = tap;
    return previous;
}

LinkTap* CurrentLinkTap()
{
    return g_tap;
}

FT_STATUS FT_OpenEx(const void* arg, DWORD flags, FT_HANDLE* handle)
{
    if (!handle) return FT_INVALID_PARAMETER;
    *handle = nullptr;
    if (!arg || flags != FT_OPEN_BY_DESCRIPTION) return FT_INVALID_PARAMETER;
    const char* text = static_cast<const char*>(arg);
    std::unique_ptr<LinkDevice> device = OpenLinkDevice(std::string(text, strnlen(text, 64)));
    if (!device) {
        if (g_tap) g_tap->Opened(false, {}, CurrentClock().NowMicros());
        // As the vendor's driver answers for a device another program has open.
        return LinkOpenBusy() ? FT_DEVICE_NOT_OPENED : FT_DEVICE_NOT_FOUND;
    }
    LastName() = device->Name();
    if (g_tap) g_tap->Opened(true, LastName(), CurrentClock().NowMicros());
    auto* link = new LinkHandle{std::move(device)};
    OpenHandles().insert(link);
    *handle = link;
    return FT_OK;
}

FT_STATUS FT_Close(FT_HANDLE handle)
{
    auto* link = static_cast<LinkHandle*>(handle);
    if (!link || !OpenHandles().erase(link)) return FT_INVALID_HANDLE;
    delete link;
    if (g_tap) g_tap->Closed(CurrentClock().NowMicros());
    return FT_OK;
}

FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, DWORD toRead, LPDWORD read)
{
    if (read) *read = 0;
    LinkDevice* device = DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    if (!buffer || !read) return FT_INVALID_PARAMETER;
    std::size_t got = 0;
    const bool ok = device->Read(static_cast<std::uint8_t*>(buffer), toRead, got);
    *read = static_cast<DWORD>(got);
    if (g_tap)
        g_tap->Received(static_cast<const std::uint8_t*>(buffer), got, CurrentClock().NowMicros());
    return ok ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, DWORD toWrite, LPDWORD written)
{
    if (written) *written = 0;
    LinkDevice* device = DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    if (!buffer || !written) return FT_INVALID_PARAMETER;
    std::size_t sent = 0;
    const bool ok = device->Write(static_cast<const std::uint8_t*>(buffer), toWrite, sent);
    *written = static_cast<DWORD>(sent);
    if (g_tap && sent > 0)
        g_tap->Wrote(static_cast<const std::uint8_t*>(buffer), sent, CurrentClock().NowMicros());
    return ok ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_SetBaudRate(FT_HANDLE handle, DWORD baud)
{
    LinkDevice* device = DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    return device->SetBaudRate(baud) ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_Purge(FT_HANDLE handle, DWORD mask)
{
    LinkDevice* device = DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    return device->Purge(mask & FT_PURGE_RX, mask & FT_PURGE_TX) ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_SetTimeouts(FT_HANDLE handle, DWORD readMs, DWORD writeMs)
{
    LinkDevice* device = DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    return device->SetTimeouts(readMs, writeMs) ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, LPDWORD waiting)
{
    if (waiting) *waiting = 0;
    LinkDevice* device = DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    if (!waiting) return FT_INVALID_PARAMETER;
    CurrentClock().ChargePoll();
    std::size_t count = 0;
    const bool ok = device->QueueStatus(count);
    *waiting = static_cast<DWORD>(count);
    return ok ? FT_OK : FT_IO_ERROR;
}

int FT_OpenHandleCount()
{
    return static_cast<int>(OpenHandles().size());
}

const std::string& LastOpenedLinkName()
{
    return LastName();
}
