#pragma once
// The FTDI D2XX calls the program uses, declared and implemented here over the link drivers
// (LinkSelect.h picks the driver). Only the behaviour the program relies on is given:
// FT_OpenEx by description, receive purge, time-outs, baud rate, write, queue status,
// read with time-out, close. Each call names the link object (LinkContext.h) it works on: the
// handles it gave out, its tap and its locks are its own, so a handle of another link object
// is refused as a stale one is.
#include "platform/link/LinkContext.h"

#include <cstdint>
#include <string>

using FT_STATUS = std::uint32_t;
using FT_HANDLE = void*;
using DWORD = std::uint32_t;
using LPDWORD = DWORD*;

constexpr FT_STATUS FT_OK = 0;
constexpr FT_STATUS FT_INVALID_HANDLE = 1;
constexpr FT_STATUS FT_DEVICE_NOT_FOUND = 2;
constexpr FT_STATUS FT_DEVICE_NOT_OPENED = 3;
constexpr FT_STATUS FT_IO_ERROR = 4;
constexpr FT_STATUS FT_INVALID_PARAMETER = 6;

constexpr DWORD FT_OPEN_BY_SERIAL_NUMBER = 1;
constexpr DWORD FT_OPEN_BY_DESCRIPTION = 2;

constexpr DWORD FT_PURGE_RX = 1;
constexpr DWORD FT_PURGE_TX = 2;

// Opens the device whose description is the text at arg (flags FT_OPEN_BY_DESCRIPTION).
// On failure *handle becomes null: FT_DEVICE_NOT_FOUND when there is no such device,
// FT_DEVICE_NOT_OPENED when another program holds it (DeviceLock.h).
FT_STATUS FT_OpenEx(LinkContext& link, const void* arg, DWORD flags, FT_HANDLE* handle);
FT_STATUS FT_Close(LinkContext& link, FT_HANDLE handle);
FT_STATUS FT_Read(LinkContext& link, FT_HANDLE handle, void* buffer, DWORD toRead, LPDWORD read);
FT_STATUS FT_Write(LinkContext& link, FT_HANDLE handle, const void* buffer, DWORD toWrite,
                   LPDWORD written);
FT_STATUS FT_SetBaudRate(LinkContext& link, FT_HANDLE handle, DWORD baud);
FT_STATUS FT_Purge(LinkContext& link, FT_HANDLE handle, DWORD mask);
FT_STATUS FT_SetTimeouts(LinkContext& link, FT_HANDLE handle, DWORD readMs, DWORD writeMs);
FT_STATUS FT_GetQueueStatus(LinkContext& link, FT_HANDLE handle, LPDWORD waiting);
