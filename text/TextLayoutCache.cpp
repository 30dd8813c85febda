/*
 * Keeps laid-out texts in a list ordered by last use. A hit moves to the front; a miss lays the
 * text out, drops the last entry when the list is full and puts the new one in front.
 */
#include "text/TextLayoutCache.h"

// A capacity of 0 is taken as 1, so a new entry always has room.
TextLayoutCache::TextLayoutCache(std::size_t capacity) : m_capacity(capacity > 0 ? capacity : 1) {}

const LaidOutText& TextLayoutCache::LayoutFor(const std::string& text, const FontChoice& font,
                                              const TextOptions& options)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->text == text && it->font == font && it->options == options) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front().laidOut;
        }
    }
    if (m_entries.size() >= m_capacity) m_entries.pop_back();
    m_entries.push_front({text, font, options, LayOutText(text, font, options)});
    ++m_layoutsMade;
    return m_entries.front().laidOut;
}

void TextLayoutCache::Clear()
{
    m_entries.clear();
}
