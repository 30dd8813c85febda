/*
 * Keeps the stored screens in m_entries, oldest first, and those rolled back in m_undone as a
 * stack. RollBack moves the newest entry from the one to the other and Redo moves it back, while
 * every Store empties m_undone first. The overloads taking a screen all end in
 * Store(StoredScreen).
 */
#include "screen/History.h"

#include <algorithm>

// The floor of 2 lets Store always drop entry 1 while keeping entry 0.
History::History(int capacity) : m_capacity(std::max(capacity, 2)) {}

const StoredScreen* History::Newest() const
{
    return m_entries.empty() ? nullptr : &m_entries.back();
}

void History::Store(StoredScreen entry)
{
    m_undone.clear();
    // Count() is at least the capacity, which is at least 2, so entry 1 exists. For example, with
    // capacity 3 holding A, B, C, storing D leaves A, C, D.
    if (Count() >= m_capacity) m_entries.erase(m_entries.begin() + 1);
    m_entries.push_back(std::move(entry));
}

void History::Store(Screen screen, const PanelFrame& pixels)
{
    Store(StoredScreen{std::move(screen), SharedValue<PanelFrame>(pixels)});
}

ScreenRender History::Store(Screen screen)
{
    ScreenRender render = RenderScreen(screen);
    Store(std::move(screen), render.pixels);
    return render;
}

void History::ReplaceFirst(StoredScreen entry)
{
    if (!m_entries.empty()) m_entries.front() = std::move(entry);
}

bool History::RollBack()
{
    if (m_entries.empty()) return false;
    StoredScreen newest = std::move(m_entries.back());
    m_entries.pop_back();
    if (m_entries.empty())
        m_undone.clear();
    else
        m_undone.push_back(std::move(newest));
    return true;
}

bool History::Redo()
{
    if (m_undone.empty()) return false;
    m_entries.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    return true;
}

void History::Clear()
{
    m_entries.clear();
    m_undone.clear();
}
