#pragma once
// How long the simulated board takes. Replies come well within the program's 200 ms look;
// completion bytes of long operations come after that look and within the program's waits,
// so they are never swallowed with the reply.
#include "platform/clock/Clock.h"

constexpr int kSimBaud = 115200;
// Ten bits a byte at 115200 baud.
constexpr ClockMicros kSimByteMicros = 87;

constexpr ClockMicros kSimReplyDelay = 10'000;          // an ordinary reply
constexpr ClockMicros kSimIconFetchDelay = 20'000;      // reading an icon slot
constexpr ClockMicros kSimTextDelay = 40'000;           // drawing a text and refreshing
constexpr ClockMicros kSimLoadCompletionDelay = 50'000; // checking a loaded image
constexpr ClockMicros kSimEeToRamCompletion = 400'000;  // copying a page into RAM
constexpr ClockMicros kSimRamToEeCompletion = 600'000;  // writing RAM into a page
constexpr ClockMicros kSimLateDelay = 300'000;          // a late reply, past the 200 ms look
constexpr ClockMicros kSimIdleReset = 1'000'000;        // a stalled packet or stream is dropped
