#pragma once
// The list of stored screens over a fixed store of panel frames. Entry i of the list points
// to slot i of the store; entries are appended and removed at the end only; the count kept
// beside the list always equals its length.
//
// The list and the count are the window's own fields (other handlers read and clear them),
// so this works on them by reference rather than owning them.
#include <cstdint>
#include <vector>

#include "panel/PanelFormats.h"

class ScreenHistory
{
public:
    // store: slots frames of kPanelFrameBytes bytes, slot k at byte k * kPanelFrameBytes;
    // at least two slots. redoable, when given, counts the screens rolled back that a redo
    // can bring back: they stay in the slots after the newest until a new screen is stored.
    ScreenHistory(std::vector<std::uint8_t*>& screens, int& count, std::uint8_t* store, int slots,
                  int* redoable = nullptr);

    std::uint8_t* Slot(int k) const;
    int Count() const { return static_cast<int>(m_screens.size()); }

    // Appends frame as the newest screen.
    void Append(std::uint8_t* frame);
    // Copies frame into the slot after the newest screen and returns that slot, to be
    // appended. When every slot holds a screen, the oldest screen after slot 0 is dropped
    // and the later ones move down one slot first: the newest change is never lost and
    // slot 0 keeps its role.
    std::uint8_t* StoreInNextSlot(const std::uint8_t* frame);
    // Copies the newest screen into frame and removes it; false when nothing is stored. A
    // screen after the first can be brought back by RestoreNext, until the first screen
    // itself is taken: the list is then empty and nothing can be brought back.
    bool TakeNewest(std::uint8_t* frame);
    // Steps forward again: the screen rolled back last is the newest once more. False when
    // there is none to bring back (none rolled back since a screen was stored, or the list
    // was emptied meanwhile).
    bool RestoreNext();
    // The newest screen; null when nothing is stored.
    const std::uint8_t* Newest() const;

private:
    // Brings the list and the count back together if a caller changed only one of them.
    void Sync();

    std::vector<std::uint8_t*>& m_screens;
    int& m_count;
    std::uint8_t* m_store;
    int m_slots;
    int* m_redoable;
};
