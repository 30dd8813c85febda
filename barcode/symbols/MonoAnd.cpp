#include "barcode/symbols/MonoAnd.h"

#include <algorithm>

namespace {

// The 8 source pixels from s on as a byte (most significant bit first); pixels outside
// [from, to) read white.
std::uint8_t Read8(const std::uint8_t* row, long long s, long long from, long long to)
{
    if (s >= from && s + 8 <= to) {
        const auto byte = static_cast<std::size_t>(s >> 3);
        const int shift = static_cast<int>(s & 7);
        if (shift == 0) return row[byte];
        // s + 7 < to <= width: byte + 1 lies within the row.
        const unsigned pair = static_cast<unsigned>(row[byte]) << 8 | row[byte + 1];
        return static_cast<std::uint8_t>(pair >> (8 - shift));
    }
    std::uint8_t value = 0xFF;
    for (int i = 0; i < 8; ++i) {
        const long long x = s + i;
        if (x < from || x >= to) continue;
        if (!((row[x >> 3] >> (7 - (x & 7))) & 1))
            value &= static_cast<std::uint8_t>(~(0x80u >> i));
    }
    return value;
}

} // namespace

void AndMonoBitmap(Bitmap& target, const Bitmap& source, Point at)
{
    if (!target.IsMono() || !source.IsMono() || source.IsEmpty() || target.IsEmpty()) return;
    // The source's columns and rows that land on the target, wider than int.
    const long long x0 = std::max<long long>(0, -static_cast<long long>(at.x));
    const long long x1 =
        std::min<long long>(source.Width(), static_cast<long long>(target.Width()) - at.x);
    const long long y0 = std::max<long long>(0, -static_cast<long long>(at.y));
    const long long y1 =
        std::min<long long>(source.Height(), static_cast<long long>(target.Height()) - at.y);
    if (x0 >= x1 || y0 >= y1) return;
    const long long firstByte = (at.x + x0) >> 3;
    const long long lastByte = (at.x + x1 - 1) >> 3;
    for (long long y = y0; y < y1; ++y) {
        const std::uint8_t* from = source.Row(static_cast<int>(y));
        std::uint8_t* to = target.Row(static_cast<int>(at.y + y));
        for (long long b = firstByte; b <= lastByte; ++b)
            to[b] &= Read8(from, b * 8 - at.x, x0, x1);
    }
}
