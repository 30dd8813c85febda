#pragma once
// A screen: a base raster and the items drawn over it, in order. The base holds what was
// drawn pixel by pixel (toggled pixels, strokes in the zoom window, an image read back from
// the board); the items hold what was placed. Screens are values, compared by what they hold;
// their base and items are shared, not copied, between the screens that hold them.
#include "panel/PanelFormats.h"
#include "screen/ScreenItem.h"
#include "screen/SharedValue.h"

#include <iosfwd>
#include <vector>

struct Screen
{
    SharedValue<PanelFrame> base; // none: white
    std::vector<ItemRef> items;

    // A screen of pixels alone.
    static Screen OfRaster(const PanelFrame& pixels);

    // The base raster's pixels (white without one).
    PanelFrame BasePixels() const;
    // This screen with item drawn over the others.
    Screen With(ItemRef item) const;

    friend bool operator==(const Screen& a, const Screen& b);
};

// The white panel frame.
PanelFrame WhiteFrame();

// Some item is set in an installed font (a text, or the text under a symbol's bars): drawing
// the screen then asks Qt's font database.
bool UsesInstalledFonts(const Screen& screen);

std::ostream& operator<<(std::ostream& out, const Screen& screen);
