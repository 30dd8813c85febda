#pragma once
// The simulated board as the program's link, in the same process: a port that behaves like
// the USB bridge (bytes take their wire time at the configured baud rate, writes and reads
// keep their time-outs) on whatever clock is current.
#include "boardsim/SimBoard.h"
#include "platform/link/LinkContext.h"
#include "platform/link/LinkDevice.h"

#include <memory>
#include <string>

// A link to board, or null when the board's link is gone or already open.
std::unique_ptr<LinkDevice> OpenSimLink(SimBoard& board);

// What opens board for the board's description; set it as a link object's simulated board
// (the choice "sim") or its override.
LinkOpener SimLinkOpener(SimBoard& board);

// The simulated board of this process, made at the first call: what the link choice "sim"
// opens in the programs (each sets SimLinkOpener of it on its link objects).
SimBoard& RegisterSimulatedBoard();

// For tests: every link the link object opens while this object lives reaches board.
class ScopedSimLink
{
public:
    ScopedSimLink(LinkContext& link, SimBoard& board);
    ~ScopedSimLink();
    ScopedSimLink(const ScopedSimLink&) = delete;
    ScopedSimLink& operator=(const ScopedSimLink&) = delete;

private:
    LinkContext& m_link;
};
