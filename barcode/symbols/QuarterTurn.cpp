/*
 * Turns a one-bit bitmap a quarter, half or three-quarter turn clockwise by working out, for each
 * pixel of the result, which source pixel lands there. Pixels are only moved, never blended.
 */
#include "barcode/symbols/QuarterTurn.h"

#include "barcode/PlacementLayers.h"

namespace {

bool Ink(const Bitmap& bitmap, int x, int y)
{
    // A 0 bit is ink and a 1 is white, with the most significant bit of each byte being the
    // leftmost pixel.
    return !((bitmap.Row(y)[x >> 3] >> (7 - (x & 7))) & 1);
}

} // namespace

Bitmap TurnClockwise(const Bitmap& source, int degrees)
{
    if (degrees != 90 && degrees != 180 && degrees != 270) return source;
    const int w = source.Width();
    const int h = source.Height();
    const bool across = degrees != 180;
    Bitmap turned;
    // At 90 and 270 degrees the width and height swap, so a 100 x 20 source becomes 20 x 100.
    ResetMonoBitmap(turned, across ? h : w, across ? w : h);
    for (int y = 0; y < turned.Height(); ++y) {
        std::uint8_t* row = turned.Row(y);
        for (int x = 0; x < turned.Width(); ++x) {
            bool ink;
            // At 90 degrees, target (x, y) reads source (y, h - 1 - x), so the source's
            // bottom-left pixel ends up at the top-left.
            if (degrees == 90)
                ink = Ink(source, y, h - 1 - x);
            else if (degrees == 180)
                ink = Ink(source, w - 1 - x, h - 1 - y);
            else
                ink = Ink(source, w - 1 - y, x);
            if (ink) row[x >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (x & 7)));
        }
    }
    return turned;
}
