#include "barcode/symbols/EncodedSymbol.h"

#include <algorithm>
#include <ostream>

namespace {

bool Ink(const Bitmap& bitmap, int x, int y)
{
    return !((bitmap.Row(y)[x >> 3] >> (7 - (x & 7))) & 1);
}

} // namespace

bool SameMonoPixels(const Bitmap& a, const Bitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.IsMono() != b.IsMono())
        return false;
    const int wholeBytes = a.Width() / 8;
    const int restBits = a.Width() % 8;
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
    const Bitmap& source = symbol.raster;
    if (!target.IsMono() || source.IsEmpty()) return;
    // Wider than int: a typed position may lie anywhere in its range.
    const long long x0 = std::max<long long>(0, -static_cast<long long>(at.x));
    const long long x1 =
        std::min<long long>(source.Width(), static_cast<long long>(target.Width()) - at.x);
    const long long y0 = std::max<long long>(0, -static_cast<long long>(at.y));
    const long long y1 =
        std::min<long long>(source.Height(), static_cast<long long>(target.Height()) - at.y);
    for (long long y = y0; y < y1; ++y) {
        std::uint8_t* row = target.Row(static_cast<int>(at.y + y));
        for (long long x = x0; x < x1; ++x) {
            if (!Ink(source, static_cast<int>(x), static_cast<int>(y))) continue;
            const long long tx = at.x + x;
            row[tx >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (tx & 7)));
        }
    }
}
