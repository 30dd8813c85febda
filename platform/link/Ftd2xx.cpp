/*
 * Implements the D2XX-style calls over one LinkContext: each call turns its opaque handle back
 * into a LinkDevice through the context, forwards the request to that device and maps the device's
 * bool result to FT_OK or FT_IO_ERROR. Handles the context did not give out, or has already
 * released, get FT_INVALID_HANDLE. Open, close, read and write also report to the context's tap,
 * stamped with the current clock's time.
 */
#include "platform/link/Ftd2xx.h"

#include "platform/clock/Clock.h"
#include "platform/link/LinkDevice.h"
#include "platform/link/LinkTap.h"

#include <cstring>
#include <memory>

FT_STATUS FT_OpenEx(LinkContext& link, const void* arg, DWORD flags, FT_HANDLE* handle)
{
    // A null handle pointer is refused before anything is written through it.
    if (!handle) return FT_INVALID_PARAMETER;
    *handle = nullptr;
    // *handle is already null at this point, so every failure below leaves it null;
    // FT_OPEN_BY_SERIAL_NUMBER is refused as an invalid parameter.
    if (!arg || flags != FT_OPEN_BY_DESCRIPTION) return FT_INVALID_PARAMETER;
    const char* text = static_cast<const char*>(arg);
    // strnlen caps the description at 64 characters, so a 70-character description is looked up by
    // its first 64.
    std::unique_ptr<LinkDevice> device = link.OpenDevice(std::string(text, strnlen(text, 64)));
    LinkTap* tap = link.Tap();
    if (!device) {
        // The tap also hears of a failed open, with an empty name.
        if (tap) tap->Opened(false, {}, CurrentClock().NowMicros());
        // As the vendor's driver answers for a device another program has open.
        return link.Locks().Busy() ? FT_DEVICE_NOT_OPENED : FT_DEVICE_NOT_FOUND;
    }
    *handle = link.Adopt(std::move(device));
    // Adopt has just set LastOpenedName, so the tap gets this device's name.
    if (tap) tap->Opened(true, link.LastOpenedName(), CurrentClock().NowMicros());
    return FT_OK;
}

FT_STATUS FT_Close(LinkContext& link, FT_HANDLE handle)
{
    // Release deletes the handle record and the device it owns; the tap hears only of a handle
    // that really closed.
    if (!link.Release(handle)) return FT_INVALID_HANDLE;
    if (LinkTap* tap = link.Tap()) tap->Closed(CurrentClock().NowMicros());
    return FT_OK;
}

FT_STATUS FT_Read(LinkContext& link, FT_HANDLE handle, void* buffer, DWORD toRead, LPDWORD read)
{
    // Zeroing *read first means every error return reports 0 bytes.
    if (read) *read = 0;
    LinkDevice* device = link.DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    // The handle is checked before the parameters, so a bad handle with a null buffer gives
    // FT_INVALID_HANDLE.
    if (!buffer || !read) return FT_INVALID_PARAMETER;
    std::size_t got = 0;
    const bool ok = device->Read(static_cast<std::uint8_t*>(buffer), toRead, got);
    *read = static_cast<DWORD>(got);
    // Every read is reported, including one that returned no bytes.
    if (LinkTap* tap = link.Tap())
        tap->Received(static_cast<const std::uint8_t*>(buffer), got, CurrentClock().NowMicros());
    return ok ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_Write(LinkContext& link, FT_HANDLE handle, const void* buffer, DWORD toWrite,
                   LPDWORD written)
{
    if (written) *written = 0;
    LinkDevice* device = link.DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    if (!buffer || !written) return FT_INVALID_PARAMETER;
    std::size_t sent = 0;
    const bool ok = device->Write(static_cast<const std::uint8_t*>(buffer), toWrite, sent);
    *written = static_cast<DWORD>(sent);
    LinkTap* tap = link.Tap();
    // Unlike reads, a write that sent nothing is not reported.
    if (tap && sent > 0)
        tap->Wrote(static_cast<const std::uint8_t*>(buffer), sent, CurrentClock().NowMicros());
    return ok ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_SetBaudRate(LinkContext& link, FT_HANDLE handle, DWORD baud)
{
    LinkDevice* device = link.DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    return device->SetBaudRate(baud) ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_Purge(LinkContext& link, FT_HANDLE handle, DWORD mask)
{
    LinkDevice* device = link.DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    // Each bit is tested on its own: a mask of 3 purges both directions, and a mask of 0 asks the
    // device to purge neither.
    return device->Purge(mask & FT_PURGE_RX, mask & FT_PURGE_TX) ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_SetTimeouts(LinkContext& link, FT_HANDLE handle, DWORD readMs, DWORD writeMs)
{
    LinkDevice* device = link.DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    return device->SetTimeouts(readMs, writeMs) ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FT_GetQueueStatus(LinkContext& link, FT_HANDLE handle, LPDWORD waiting)
{
    if (waiting) *waiting = 0;
    LinkDevice* device = link.DeviceOf(handle);
    if (!device) return FT_INVALID_HANDLE;
    if (!waiting) return FT_INVALID_PARAMETER;
    // ChargePoll runs on every poll with a valid handle and pointer, before the device is asked,
    // whether or not the device then succeeds.
    CurrentClock().ChargePoll();
    std::size_t count = 0;
    const bool ok = device->QueueStatus(count);
    *waiting = static_cast<DWORD>(count);
    return ok ? FT_OK : FT_IO_ERROR;
}
