/*
 * Writes a laid-out text's packed ink bits into one-bit rows, spreading each source byte over two
 * target bytes at the ink's bit offset and clearing target bits under ink. The pointer-and-stride
 * overload does the work, and the Bitmap and panel overloads pass it their buffers and sizes.
 * DrawFontLine lays out one line and draws it into a white bitmap exactly as large as its ink.
 */
#include "text/TextDrawing.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// floor(a / 8) for negative a too.
long long FloorDiv8(long long a)
{
    // Rounds toward minus infinity, unlike plain division: -3 gives -((3 + 7) / 8) = -1, -8 gives
    // -1, -9 gives -2.
    return a >= 0 ? a / 8 : -((-a + 7) / 8);
}

} // namespace

Rect InkBoxAt(const LaidOutText& text, Point at)
{
    if (text.ink.IsEmpty()) return {};
    const auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    };
    return Rect{clamp(static_cast<long long>(at.x) + text.ink.left),
                clamp(static_cast<long long>(at.y) + text.ink.top),
                clamp(static_cast<long long>(at.x) + text.ink.right),
                clamp(static_cast<long long>(at.y) + text.ink.bottom)};
}

Rect DrawLaidOutText(const LaidOutText& text, Point at, std::uint8_t* rows, int stride, int width,
                     int height)
{
    if (!text.drawable || text.ink.IsEmpty() || !rows || width <= 0 || height <= 0) return {};
    // Positions far outside the raster must not overflow: work in long long.
    const long long left = static_cast<long long>(at.x) + text.ink.left;
    const long long top = static_cast<long long>(at.y) + text.ink.top;
    const long long right = left + text.ink.Width();
    const long long bottom = top + text.ink.Height();
    if (right <= 0 || bottom <= 0 || left >= width || top >= height) return {};

    // The left edge splits into a byte index and a bit shift: left = -3 gives firstByte -1 and
    // shift 5, so ink byte j lands in target bytes j - 1 and j.
    const int shift = static_cast<int>(left - 8 * FloorDiv8(left)); // 0..7
    const long long firstByte = FloorDiv8(left);
    const int rowBytes = (width + 7) / 8;
    // Pixels past the width in the last byte stay as they are.
    const std::uint8_t lastMask =
        width % 8 == 0 ? 0xFF : static_cast<std::uint8_t>(0xFF00u >> (width % 8));
    const int sourceBytes = text.inkStride;

    // Ink rows above the raster's top or below its bottom are skipped: top = -5 starts at ink row
    // 5.
    const int rowFrom = static_cast<int>(std::max<long long>(0, -top));
    const int rowTo = static_cast<int>(std::min<long long>(text.ink.Height(), height - top));
    for (int r = rowFrom; r < rowTo; ++r) {
        const std::uint8_t* source =
            text.inkBits.data() +
            static_cast<std::size_t>(r) * static_cast<std::size_t>(sourceBytes);
        std::uint8_t* target =
            rows + static_cast<std::size_t>(top + r) * static_cast<std::size_t>(stride);
        for (int j = 0; j < sourceBytes; ++j) {
            if (!source[j]) continue;
            // Shifting left by 8 - shift lays the byte over sixteen bits: the high byte goes to
            // target byte b, and the low byte spills into b + 1 (it is 0 when shift is 0).
            const unsigned spread = static_cast<unsigned>(source[j]) << (8 - shift);
            const long long b = firstByte + j;
            for (int half = 0; half < 2; ++half) {
                const long long index = b + half;
                if (index < 0 || index >= rowBytes) continue;
                std::uint8_t ink = static_cast<std::uint8_t>(half == 0 ? spread >> 8 : spread);
                if (index == rowBytes - 1) ink &= lastMask;
                // In the raster 1 is white, so ink bits are cleared and pixels under paper keep
                // their value.
                target[index] &= static_cast<std::uint8_t>(~ink);
            }
        }
    }
    return Intersect(Rect{static_cast<int>(std::max<long long>(left, 0)),
                          static_cast<int>(std::max<long long>(top, 0)),
                          static_cast<int>(std::min<long long>(right, width)),
                          static_cast<int>(std::min<long long>(bottom, height))},
                     Rect{0, 0, width, height});
}

Rect DrawLaidOutText(const LaidOutText& text, Point at, Bitmap& target)
{
    if (!target.IsMono()) return {};
    return DrawLaidOutText(text, at, target.Bits(), target.Stride(), target.Width(),
                           target.Height());
}

Rect DrawLaidOutText(const LaidOutText& text, Point at, PanelFrame& frame)
{
    return DrawLaidOutText(text, at, frame.data(), kPanelFrameStride, kPanelWidth, kPanelHeight);
}

Bitmap DrawFontLine(std::string_view text, const FontChoice& font)
{
    // One line: a break in the text would stack lines under the bars.
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    const LaidOutText laidOut = LayOutText(line, font);
    if (!laidOut.drawable || laidOut.ink.IsEmpty()) return {};
    const int width = laidOut.ink.Width();
    const int height = laidOut.ink.Height();
    // Rows are padded to an even number of bytes: width 20 gives (35 / 16) * 2 = 4 bytes a row,
    // all white.
    std::vector<std::uint8_t> white(
        static_cast<std::size_t>((width + 15) / 16 * 2) * static_cast<std::size_t>(height), 0xFF);
    Bitmap bitmap(width, height, 1, white.data());
    // Placing the corner at minus the ink's offset puts the ink box's top-left on pixel (0, 0).
    DrawLaidOutText(laidOut, Point{-laidOut.ink.left, -laidOut.ink.top}, bitmap);
    return bitmap;
}
