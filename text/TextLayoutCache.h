#pragma once
// Laid-out texts kept from one repaint to the next: setting a text is nearly all the work of
// drawing it, and the result depends on nothing but the text, the font and the options. A few
// texts are kept (a screen may hold several), the one used longest ago going first.
#include "text/TextLayout.h"

#include <cstddef>
#include <list>
#include <string>

class TextLayoutCache
{
public:
    explicit TextLayoutCache(std::size_t capacity = 16);

    // The laid-out text, set now only when it is not kept. The reference holds until the
    // next call or Clear.
    const LaidOutText& LayoutFor(const std::string& text, const FontChoice& font,
                                 const TextOptions& options = {});
    // Drops every text kept.
    void Clear();

    std::size_t Size() const { return m_entries.size(); }
    // How many texts were set since the cache was made (kept ones do not count).
    std::size_t LayoutsMade() const { return m_layoutsMade; }

private:
    struct Entry
    {
        std::string text;
        FontChoice font;
        TextOptions options;
        LaidOutText laidOut;
    };
    std::size_t m_capacity;
    std::size_t m_layoutsMade = 0;
    std::list<Entry> m_entries; // the one used last first
};
