#include "picture/Sharpen.h"

#include "picture/PictureOptions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A x (16 Y - B) + 800 lies within +-(500 x 4080 + 800); this many 1600s more make it
// positive, so that the division rounds down as a plain one.
constexpr int kLift = 1300;
static_assert(kLift * 1600 > 500 * 4080 + 800);

} // namespace

GrayPicture Sharpen(const GrayPicture& gray, int amount)
{
    amount = std::min(amount, kMaxSharpen);
    if (amount <= 0 || gray.IsEmpty()) return gray;
    const int w = gray.width;
    GrayPicture out(w, gray.height);
    out.blackAndWhite = gray.blackAndWhite;
    // The column sums 1 2 1 of the rows around y, one repeated past each end of the row.
    std::vector<int> columns(static_cast<std::size_t>(w) + 2);
    for (int y = 0; y < gray.height; ++y) {
        const std::uint8_t* up = gray.Row(std::max(0, y - 1));
        const std::uint8_t* row = gray.Row(y);
        const std::uint8_t* down = gray.Row(std::min(gray.height - 1, y + 1));
        for (int x = 0; x < w; ++x) columns[x + 1] = up[x] + 2 * row[x] + down[x];
        columns[0] = columns[1];
        columns[w + 1] = columns[w];
        std::uint8_t* o = out.Row(y);
        for (int x = 0; x < w; ++x) {
            const int blur = columns[x] + 2 * columns[x + 1] + columns[x + 2];
            const int push = (amount * (16 * row[x] - blur) + 800 + kLift * 1600) / 1600 - kLift;
            o[x] = static_cast<std::uint8_t>(std::clamp(row[x] + push, 0, 255));
        }
    }
    return out;
}
