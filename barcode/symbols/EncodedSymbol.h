#pragma once
// A symbol ready to place: its one-bit raster at panel scale and the quiet zone its standard
// asks for around it. A value: copied, compared by its pixels, printed in tests.
#include "barcode/symbols/QuietZone.h"
#include "barcode/symbols/Symbology.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"

#include <iosfwd>
#include <string>

struct EncodedSymbol
{
    Symbology symbology = Symbology::Pdf417;
    // One bit a pixel, 1 white and 0 black: the symbol's box (its bars or modules, and the
    // text under linear bars), turned as asked. Interleaved 2 of 5's box starts with the
    // four quiet modules its strip has always had.
    Bitmap raster;
    // Pixels of white the standard asks for around the box, turned with it: what an opaque
    // placement whitens besides the box.
    QuietZone quiet;
    // The text drawn under the bars, check digits included; empty when none is drawn.
    std::string text;
    // The grid's size in modules, unturned (a linear symbol: its modules by 1).
    int moduleColumns = 0;
    int moduleRows = 0;

    int Width() const { return raster.Width(); }
    int Height() const { return raster.Height(); }
};

// Same symbology, pixels, quiet zone, text and grid size.
bool operator==(const EncodedSymbol& a, const EncodedSymbol& b);
// "Code 128 148 x 60 px (46 x 1 modules), quiet 20/0/20/0, text "ABC"".
std::ostream& operator<<(std::ostream& out, const EncodedSymbol& symbol);

// Two one-bit bitmaps of the same size with the same pixels (the padding at the end of a
// row does not count).
bool SameMonoPixels(const Bitmap& a, const Bitmap& b);

// The symbol's black pixels onto a one-bit bitmap (the panel) with the box's top-left corner
// at `at`, combined by AND so that what lies beneath shows through its white; cut at the
// bitmap's edges.
void DrawSymbolAnd(Bitmap& target, const EncodedSymbol& symbol, Point at);
