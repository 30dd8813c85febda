/*
 * Compares, prints and draws EncodedSymbol values. Equality compares rasters with SameMonoPixels
 * rather than byte by byte, so row padding never makes two symbols differ.
 */
#include "barcode/symbols/EncodedSymbol.h"

#include "barcode/symbols/MonoAnd.h"

#include <algorithm>
#include <ostream>

bool SameMonoPixels(const Bitmap& a, const Bitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.IsMono() != b.IsMono())
        return false;
    const int wholeBytes = a.Width() / 8;
    const int restBits = a.Width() % 8;
    // This masks the used bits of the last, partial byte. For a width of 13, restBits is 5 and the
    // mask's low byte is 0xF8: the five leftmost pixels.
    const auto restMask = static_cast<std::uint8_t>(0xFF00u >> restBits);
    for (int y = 0; y < a.Height(); ++y) {
        const std::uint8_t* ra = a.Row(y);
        const std::uint8_t* rb = b.Row(y);
        if (!std::equal(ra, ra + wholeBytes, rb)) return false;
        if (restBits && ((ra[wholeBytes] ^ rb[wholeBytes]) & restMask)) return false;
    }
    return true;
}

bool operator==(const EncodedSymbol& a, const EncodedSymbol& b)
{
    return a.symbology == b.symbology && a.quiet == b.quiet && a.text == b.text &&
           a.moduleColumns == b.moduleColumns && a.moduleRows == b.moduleRows &&
           SameMonoPixels(a.raster, b.raster);
}

std::ostream& operator<<(std::ostream& out, const EncodedSymbol& symbol)
{
    out << SymbologyName(symbol.symbology) << " " << symbol.Width() << " x " << symbol.Height()
        << " px (" << symbol.moduleColumns << " x " << symbol.moduleRows << " modules), "
        << symbol.quiet;
    if (!symbol.text.empty()) out << ", text \"" << symbol.text << "\"";
    return out;
}

void DrawSymbolAnd(Bitmap& target, const EncodedSymbol& symbol, Point at)
{
    // Only the raster's box is drawn; the quiet zone is not whitened here.
    AndMonoBitmap(target, symbol.raster, at);
}
