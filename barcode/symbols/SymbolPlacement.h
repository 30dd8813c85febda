#pragma once
// Where a symbol lands on the 320 x 240 panel from the position typed for it, by the rules
// the placement has always used (barcode/Placement.h), and whether the panel cuts it.
#include "barcode/symbols/EncodedSymbol.h"
#include "platform/raster/RasterGeometry.h"

#include <iosfwd>

struct PlacedSymbol
{
    Point at;                  // the box's top-left corner after the rules
    Rect box;                  // the box there (far edges stop at the end of int's range)
    Rect quietBox;             // the box with its quiet zone around it
    bool cut = false;          // part of the box lies off the panel: it is drawn cut
    bool quietZoneCut = false; // part of the quiet zone lies off the panel

    friend bool operator==(const PlacedSymbol&, const PlacedSymbol&) = default;
};

// PDF417 by its rule with the drawn height, Interleaved 2 of 5 by its 20 x 20 box, every
// other symbology by QR Code's rule with the drawn width and height. A symbol larger than
// the panel still gets its definite place, and is reported cut.
PlacedSymbol PlaceSymbol(const EncodedSymbol& symbol, Point typed);

std::ostream& operator<<(std::ostream& out, const PlacedSymbol& placed);
