/*
 * Finds a symbol's position from the typed point using its symbology's rule, then builds the
 * symbol's box and a box grown by its quiet zone. Both are checked against the 320 x 240 panel.
 * The sums are done in long long and clamped back into int, so a huge symbol or a far position
 * cannot wrap around.
 */
#include "barcode/symbols/SymbolPlacement.h"

#include "barcode/Placement.h"
#include "barcode/symbols/OptionLimits.h"

#include <climits>
#include <ostream>

namespace {

bool Inside(const Rect& box)
{
    // A box whose right edge is 320 or whose bottom is 240 still counts as inside.
    return box.left >= 0 && box.top >= 0 && box.right <= kPanelPixelsWide &&
           box.bottom <= kPanelPixelsHigh;
}

int Clamp(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

PlacedSymbol PlaceSymbol(const EncodedSymbol& symbol, Point typed)
{
    const long long width = symbol.Width();
    const long long height = symbol.Height();
    PlacedSymbol placed;
    switch (symbol.symbology) {
    case Symbology::Pdf417:
        // PDF417 is placed from its drawn height alone, and Interleaved 2 of 5 from the typed
        // point alone; the box around either still uses the drawn size.
        placed.at = PlacePdf417Height(typed, height);
        break;
    case Symbology::Itf:
        placed.at = PlaceItf(typed);
        break;
    default:
        placed.at = PlaceBox(typed, width, height);
        break;
    }
    placed.box = ItemArea(placed.at, width, height);
    const QuietZone& q = symbol.quiet;
    // The quiet zone is already in pixels and turned with the symbol, so each side simply moves
    // outward by its own amount.
    placed.quietBox = Rect{Clamp(static_cast<long long>(placed.box.left) - q.left),
                           Clamp(static_cast<long long>(placed.box.top) - q.top),
                           Clamp(static_cast<long long>(placed.box.right) + q.right),
                           Clamp(static_cast<long long>(placed.box.bottom) + q.bottom)};
    // An empty box is never reported cut, even when it lies off the panel.
    placed.cut = !placed.box.IsEmpty() && !Inside(placed.box);
    // The quiet zone can be cut while the symbol is not: a box starting at x 4 with a 16-pixel
    // left zone reaches -12.
    placed.quietZoneCut = !placed.box.IsEmpty() && !Inside(placed.quietBox);
    return placed;
}

std::ostream& operator<<(std::ostream& out, const PlacedSymbol& placed)
{
    out << "at " << placed.at.x << ", " << placed.at.y << " box " << placed.box.left << ","
        << placed.box.top << "-" << placed.box.right << "," << placed.box.bottom;
    if (placed.cut) out << " cut";
    if (placed.quietZoneCut) out << " quiet zone cut";
    return out;
}
