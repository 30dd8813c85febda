#pragma once
// The link to the board as every command uses it: the shared buffers, opening the link,
// framing a packet and the framed exchange (write, wait 200 ms, judge the reply).
#include "platform/link/Ftd2xx.h"

#include <cstdint>
#include <functional>
#include <string>

// The open link; written by OpenPort, released by FT_Close at the end of each command.
extern FT_HANDLE BoardHandle;
// A command writes its packet here, byte 0 to N-2 (all but the checksum).
extern std::uint8_t CommandBuffer[1000];
// The framed packet as written to the link.
extern std::uint8_t TxBuffer[256];
// Reply bytes. SendPacket fills it with 0xCC before it reads; the fixed-length readers
// read into it without filling it first.
extern std::uint8_t RxBuffer[2000];

// Results of SendPacket.
constexpr int kReplyGood = 0;
constexpr int kReplyMissing = 1;
constexpr int kReplyWrongEcho = 2;

// Results of OpenPort.
constexpr int kOpenPortDone = 0;
constexpr int kOpenPortFailed = 1;
constexpr int kOpenPortBusy = 2;

// Opens the board link by its description "VOLKRIN", empties the receive queue, sets
// 100 ms time-outs and 115200 baud. Returns kOpenPortDone; kOpenPortFailed after showing "Error:
// Could not open port." through the message hook; or kOpenPortBusy, with nothing shown, when
// another program holds the board (platform/link/DeviceLock.h).
int OpenPort();

// Copies bytes 0 .. len-1 of CommandBuffer into TxBuffer and appends the checksum at byte
// len; the packet to write is len + 1 bytes. Returns len + 1, or 0 (nothing built) for a
// len that a one-byte length cannot carry.
int BuildPacket(int len);

// Writes the first n bytes of TxBuffer, sleeps 200 ms and judges what has arrived by then:
// 0 a reply echoing the opcode plus one, 1 fewer than 4 bytes, 2 a wrong echo.
int SendPacket(int n);

// Where OpenPort's message box goes; the window installs itself. Without a hook the text
// goes to the standard error stream.
using BoardMessageHook = std::function<void(const std::string& text)>;
// Installs a hook and returns the one it replaces.
BoardMessageHook SetBoardMessageHook(BoardMessageHook hook);
void ShowBoardMessage(const std::string& text);
