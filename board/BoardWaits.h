#pragma once
// The waiting steps the board commands share: writing a framed packet without the 200 ms
// look, polling the receive queue with a budget, and reading a fixed-length reply.
#include "platform/link/Ftd2xx.h"

// Writes the first n bytes of TxBuffer to the board; the outcome is not examined.
void WritePacket(int n);

// Polls the receive queue at most `polls` times until at least `wanted` bytes wait,
// sleeping sleepMs after every poll that finds fewer. Returns the count of the last poll.
DWORD PollForBytes(DWORD wanted, long polls, int sleepMs);

// Reads up to count bytes into RxBuffer from byte 0, waiting at most the read time-out;
// returns how many arrived. Bytes of RxBuffer past those keep their old values.
DWORD ReadReply(DWORD count);
