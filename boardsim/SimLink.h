#pragma once
// The simulated board as the program's link, in the same process: a port that behaves like
// the USB bridge (bytes take their wire time at the configured baud rate, writes and reads
// keep their time-outs) on whatever clock is current.
#include "boardsim/SimBoard.h"
#include "platform/link/LinkDevice.h"

#include <memory>
#include <string>

// A link to board, or null when the board's link is gone or already open.
std::unique_ptr<LinkDevice> OpenSimLink(SimBoard& board);

// Makes the link choice "sim" open a board that lives as long as the process (the program
// calls this once at start-up). Returns that board.
SimBoard& RegisterSimulatedBoard();

// For tests: every link the program opens while this object lives reaches board.
class ScopedSimLink
{
public:
    explicit ScopedSimLink(SimBoard& board);
    ~ScopedSimLink();
    ScopedSimLink(const ScopedSimLink&) = delete;
    ScopedSimLink& operator=(const ScopedSimLink&) = delete;
};
