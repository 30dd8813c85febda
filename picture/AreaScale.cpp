/*
 * ScaleToFit returns only the fit's window of the source picture scaled to the fit's virtual size,
 * each pixel an area average. MakeTaps works out, once per axis, which source pixels each window
 * pixel overlaps and how much. rowSums weights one source row across with the x taps and keeps the
 * last two rows it summed. The main loop weights those sums down with the y taps and divides. A
 * scale of one skips all this and copies the window.
 */
#include "picture/AreaScale.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// How one result pixel of an axis covers the source: the first source pixel, how many it
// meets, the weights of the first and the last; the ones between lie wholly inside it and
// weigh the scaled length each.
struct Tap
{
    std::int64_t first = 0;
    int count = 0;
    std::uint64_t firstWeight = 0;
    std::uint64_t lastWeight = 0;
};

struct AxisTaps
{
    std::vector<Tap> taps;
    std::uint64_t innerWeight = 0;

    // The weight of the t-th source pixel of result pixel d.
    std::uint64_t Weight(int d, int t) const
    {
        const Tap& tap = taps[d];
        if (t == 0) return tap.firstWeight;
        return t == tap.count - 1 ? tap.lastWeight : innerWeight;
    }
};

// Example, shrinking S = 3 to T = 2: result pixel 0 spans [0, 3), first 0, last 1, weights 2 and
// 1; pixel 1 spans [3, 6), first 1, last 2, weights 1 and 2. Each pixel's weights add up to S.
AxisTaps MakeTaps(std::int64_t sourceLength, std::int64_t scaledLength, std::int64_t start,
                  int count)
{
    const std::int64_t S = sourceLength;
    const std::int64_t T = scaledLength;
    AxisTaps axis;
    axis.innerWeight = static_cast<std::uint64_t>(T);
    axis.taps.reserve(count);
    for (int i = 0; i < count; ++i) {
        // start shifts to the window's first pixel, so the taps cover only the pixels the window
        // keeps.
        const std::int64_t lo = (start + i) * S;
        const std::int64_t hi = lo + S;
        Tap tap;
        tap.first = lo / T;
        const std::int64_t last = (hi - 1) / T;
        tap.count = static_cast<int>(last - tap.first + 1);
        // When count is 1 this comes to hi - lo, which is S, the whole weight.
        tap.firstWeight = static_cast<std::uint64_t>(std::min(hi, (tap.first + 1) * T) - lo);
        tap.lastWeight = static_cast<std::uint64_t>(hi - std::max(lo, last * T));
        axis.taps.push_back(tap);
    }
    return axis;
}

// Used only when the scaled size equals the source, so the window's rows are copied as they stand.
GrayPicture CropWindow(const GrayPicture& source, const FitGeometry& g)
{
    GrayPicture out(g.width, g.height);
    for (int y = 0; y < g.height; ++y)
        std::memcpy(out.Row(y), source.Row(static_cast<int>(g.top) + y) + g.left,
                    static_cast<std::size_t>(g.width));
    return out;
}

} // namespace

GrayPicture ScaleToFit(const GrayPicture& source, const FitGeometry& g)
{
    if (source.IsEmpty() || g.width <= 0 || g.height <= 0) return {};
    if (g.scaledWidth == source.width && g.scaledHeight == source.height) {
        GrayPicture out = CropWindow(source, g);
        out.blackAndWhite = source.blackAndWhite;
        return out;
    }

    const AxisTaps xs = MakeTaps(source.width, g.scaledWidth, g.left, g.width);
    const AxisTaps ys = MakeTaps(source.height, g.scaledHeight, g.top, g.height);
    // On each axis one result pixel's weights add up to that axis's source length, so a pixel's
    // total weight is width times height.
    const std::uint64_t divisor =
        static_cast<std::uint64_t>(source.width) * static_cast<std::uint64_t>(source.height);
    const std::uint64_t half = divisor / 2;

    // Each source row is summed across once for every result row it meets; the last two
    // rows summed are kept, since neighbouring result rows share their edge row.
    std::array<std::vector<std::uint64_t>, 2> sums{std::vector<std::uint64_t>(g.width),
                                                   std::vector<std::uint64_t>(g.width)};
    std::array<std::int64_t, 2> sumRow{-1, -1};
    // Source rows are asked for in rising order, so the slot holding the lower row number is the
    // older one and is the one refilled.
    auto rowSums = [&](std::int64_t sourceRow) -> const std::vector<std::uint64_t>& {
        for (int k = 0; k < 2; ++k)
            if (sumRow[k] == sourceRow) return sums[k];
        const int k = sumRow[0] < sumRow[1] ? 0 : 1;
        const std::uint8_t* row = source.Row(static_cast<int>(sourceRow));
        std::uint64_t* out = sums[k].data();
        for (int x = 0; x < g.width; ++x) {
            const Tap& tap = xs.taps[x];
            const std::uint8_t* p = row + tap.first;
            if (tap.count == 1) {
                out[x] = tap.firstWeight * p[0];
                continue;
            }
            std::uint64_t inner = 0;
            for (int t = 1; t < tap.count - 1; ++t) inner += p[t];
            out[x] =
                tap.firstWeight * p[0] + xs.innerWeight * inner + tap.lastWeight * p[tap.count - 1];
        }
        sumRow[k] = sourceRow;
        return sums[k];
    };

    GrayPicture out(g.width, g.height);
    std::vector<std::uint64_t> acc(g.width);
    for (int y = 0; y < g.height; ++y) {
        // acc holds a pixel's full weighted sum before it is divided; the uint64 type leaves room
        // for the products of the weights.
        std::fill(acc.begin(), acc.end(), 0);
        for (int t = 0; t < ys.taps[y].count; ++t) {
            const std::uint64_t w = ys.Weight(y, t);
            const std::vector<std::uint64_t>& across = rowSums(ys.taps[y].first + t);
            for (int x = 0; x < g.width; ++x) acc[x] += w * across[x];
        }
        std::uint8_t* o = out.Row(y);
        for (int x = 0; x < g.width; ++x)
            o[x] = static_cast<std::uint8_t>((acc[x] + half) / divisor);
    }
    out.blackAndWhite = source.blackAndWhite;
    return out;
}
