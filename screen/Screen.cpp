/*
 * Gives screens their value behaviour: an absent base reads as a white frame wherever it is used,
 * screens compare by pixels and item contents, and printing counts the base's black pixels and
 * lists each item.
 */
#include "screen/Screen.h"

#include <ostream>

PanelFrame WhiteFrame()
{
    PanelFrame frame;
    // Every byte is 0xFF: a set bit is a white pixel, as the black count below takes a clear bit
    // as black.
    frame.fill(0xFF);
    return frame;
}

Screen Screen::OfRaster(const PanelFrame& pixels)
{
    Screen screen;
    screen.base = SharedValue<PanelFrame>(pixels);
    return screen;
}

PanelFrame Screen::BasePixels() const
{
    return base.HasValue() ? *base : WhiteFrame();
}

Screen Screen::With(ItemRef item) const
{
    Screen screen = *this;
    screen.items.push_back(std::move(item));
    return screen;
}

bool operator==(const Screen& a, const Screen& b)
{
    // No base and a white base show the same.
    const bool sameBase = a.base == b.base || a.BasePixels() == b.BasePixels();
    if (!sameBase || a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const ItemRef& x = a.items[i];
        const ItemRef& y = b.items[i];
        // Items are equal when they are the same shared item or both present with equal contents;
        // a null item equals only a null.
        if (x != y && (!x || !y || !(*x == *y))) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Screen& screen)
{
    out << "screen on a ";
    if (!screen.base.HasValue()) {
        out << "white base";
    } else {
        int black = 0;
        // Each byte holds eight pixels and its clear bits are black, so a byte of 0xF0 adds 4.
        for (const std::uint8_t b : *screen.base) black += 8 - __builtin_popcount(b);
        out << "base of " << black << " black pixels";
    }
    out << ", " << screen.items.size() << (screen.items.size() == 1 ? " item" : " items");
    for (const ItemRef& item : screen.items) out << "\n  " << item;
    return out;
}

bool UsesInstalledFonts(const Screen& screen)
{
    for (const ItemRef& item : screen.items) {
        if (const auto* text = std::get_if<TextItem>(&item->kind); text && !text->font.IsBuiltIn())
            return true;
        if (const auto* symbol = std::get_if<SymbolItem>(&item->kind);
            symbol && !symbol->textFont.IsBuiltIn())
            return true;
    }
    return false;
}
