#pragma once
// The screens the user has stored, oldest first, as a value: each entry holds what its screen
// is made of (base and items) and the pixels it shows, so that rolling back and redoing
// restore both. Entries share items, bases and pixels with the screens they came from: 500
// screens holding the same picture hold one copy of it.
//
// The rules:
// - Store appends a screen as the newest. What was rolled back can no longer come back.
// - At the capacity (500 screens) the oldest screen after the first gives way: the newest
//   change is never lost and the first screen keeps its place.
// - RollBack takes the newest screen off; Redo brings the screens rolled back again, newest
//   last, until a new screen is stored.
// - Once the list is empty (the first screen rolled back, or Clear) nothing can come back.
#include "screen/RenderScreen.h"
#include "screen/Screen.h"
#include "screen/SharedValue.h"

#include <vector>

struct StoredScreen
{
    Screen screen;
    SharedValue<PanelFrame> pixels;

    friend bool operator==(const StoredScreen&, const StoredScreen&) = default;
};

class History
{
public:
    static constexpr int kCapacity = 500;

    // capacity: at least 2.
    explicit History(int capacity = kCapacity);

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    int Capacity() const { return m_capacity; }
    // How many screens Redo can bring back.
    int RedoCount() const { return static_cast<int>(m_undone.size()); }

    // Entry i, 0 the oldest; i must be below Count().
    const StoredScreen& At(int i) const { return m_entries[static_cast<std::size_t>(i)]; }
    // The newest screen; null when nothing is stored.
    const StoredScreen* Newest() const;

    // Stores a screen with the pixels it shows.
    void Store(StoredScreen entry);
    void Store(Screen screen, const PanelFrame& pixels);
    // Stores a screen with the pixels RenderScreen gives it, and returns its render.
    ScreenRender Store(Screen screen);

    // Puts entry in the place of the oldest screen; nothing when nothing is stored. (The
    // window's first screen is what its canvas holds until another is stored.)
    void ReplaceFirst(StoredScreen entry);

    // Takes the newest screen off; false when nothing is stored.
    bool RollBack();
    // Brings the screen rolled back last back as the newest; false when there is none.
    bool Redo();
    // Empties the list; nothing can be brought back.
    void Clear();

    friend bool operator==(const History&, const History&) = default;

private:
    int m_capacity;
    std::vector<StoredScreen> m_entries;
    std::vector<StoredScreen> m_undone; // rolled back, the last one rolled back at the end
};
