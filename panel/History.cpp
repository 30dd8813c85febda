#include "panel/History.h"

#include <algorithm>
#include <cstring>

ScreenHistory::ScreenHistory(std::vector<std::uint8_t*>& screens, int& count, std::uint8_t* store,
                             int slots, int* redoable)
    : m_screens(screens), m_count(count), m_store(store), m_slots(std::max(slots, 2)),
      m_redoable(redoable)
{
    Sync();
    if (m_redoable) *m_redoable = std::clamp(*m_redoable, 0, m_slots - m_count);
}

std::uint8_t* ScreenHistory::Slot(int k) const
{
    return m_store + static_cast<std::size_t>(k) * kPanelFrameBytes;
}

void ScreenHistory::Sync()
{
    const int size = static_cast<int>(m_screens.size());
    if (m_count < 0) m_count = 0;
    if (m_count < size) m_screens.resize(static_cast<std::size_t>(m_count));
    m_count = static_cast<int>(m_screens.size());
}

void ScreenHistory::Append(std::uint8_t* frame)
{
    Sync();
    m_screens.push_back(frame);
    m_count = static_cast<int>(m_screens.size());
}

std::uint8_t* ScreenHistory::StoreInNextSlot(const std::uint8_t* frame)
{
    Sync();
    // The slots after the newest screen take the new one: what was rolled back is gone.
    if (m_redoable) *m_redoable = 0;
    // Entries beyond the store cannot come from here; keep the list within it.
    if (m_count > m_slots) m_screens.resize(static_cast<std::size_t>(m_slots));
    m_count = static_cast<int>(m_screens.size());
    if (m_count < m_slots) {
        // memmove: frame may be a slot of the store itself.
        std::memmove(Slot(m_count), frame, kPanelFrameBytes);
        return Slot(m_count);
    }
    // Full: frame may lie in a slot that is about to move, so keep a copy first.
    PanelFrame staged;
    std::memcpy(staged.data(), frame, kPanelFrameBytes);
    std::memmove(Slot(1), Slot(2), static_cast<std::size_t>(m_slots - 2) * kPanelFrameBytes);
    m_screens.pop_back();
    m_count = static_cast<int>(m_screens.size());
    std::memcpy(Slot(m_count), staged.data(), kPanelFrameBytes);
    return Slot(m_count);
}

bool ScreenHistory::TakeNewest(std::uint8_t* frame)
{
    Sync();
    if (m_screens.empty()) return false;
    std::memmove(frame, m_screens.back(), kPanelFrameBytes);
    m_screens.pop_back();
    m_count = static_cast<int>(m_screens.size());
    // The first screen is slot 0, which the repaint refills: it cannot come back, and once
    // it is gone the list starts anew, so nothing rolled back can come back either.
    if (m_redoable) *m_redoable = m_count >= 1 ? *m_redoable + 1 : 0;
    return true;
}

bool ScreenHistory::RestoreNext()
{
    Sync();
    if (!m_redoable || *m_redoable <= 0 || m_count < 1 || m_count >= m_slots) return false;
    m_screens.push_back(Slot(m_count));
    m_count = static_cast<int>(m_screens.size());
    --*m_redoable;
    return true;
}

const std::uint8_t* ScreenHistory::Newest() const
{
    return m_screens.empty() ? nullptr : m_screens.back();
}
