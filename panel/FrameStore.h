#pragma once
// The store of committed screens: 500 panel frames in one static block, slot k starting at
// byte k * 9600. It belongs to no window and lives as long as the process; the window's
// screen list says which slots count.
#include <cstdint>
#include <vector>

#include "panel/History.h"
#include "panel/PanelFormats.h"

constexpr int kFrameStoreSlots = 500;

static_assert(sizeof(PanelFrame) == kPanelFrameBytes, "slots must lie back to back");
extern PanelFrame FrameStore[kFrameStoreSlots];

// The history of a screen list whose entries point into FrameStore.
inline ScreenHistory FrameStoreHistory(std::vector<std::uint8_t*>& screens, int& count,
                                       int* redoable = nullptr)
{
    return ScreenHistory(screens, count, FrameStore[0].data(), kFrameStoreSlots, redoable);
}
