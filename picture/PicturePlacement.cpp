/*
 * Copies a one-bit picture into the top-left corner of a copy of the canvas and records the
 * rectangle it is to go to, with its size and its origin written as coordinates.
 */
#include "picture/PicturePlacement.h"

#include "platform/text/Coords.h"

#include <algorithm>
#include <climits>

DocumentPlacement PlacePicture(const MonoPicture& picture, Point at, const PanelFrame& canvas)
{
    DocumentPlacement placement;
    placement.image = canvas;
    // A picture larger than the panel is cut to the panel's size; pixels outside the picture keep
    // the canvas's bits.
    const int width = std::min(picture.width, kPanelWidth);
    const int height = std::min(picture.height, kPanelHeight);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row =
            placement.image.data() + static_cast<std::size_t>(y) * kPanelFrameStride;
        for (int x = 0; x < width; ++x) {
            // Eight pixels a byte, the most significant bit leftmost: x = 10 falls in byte 1 under
            // mask 0x20. Set is white, clear is black.
            const std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
            if (picture.IsWhite(x, y))
                row[x >> 3] |= bit;
            else
                row[x >> 3] &= static_cast<std::uint8_t>(~bit);
        }
    }
    // A position typed far out must not overflow the rectangle's far edges.
    const auto end = [](int from, int size) {
        // Summed in 64 bits and capped, so at.x = INT_MAX - 5 with width 320 gives INT_MAX rather
        // than wrapping negative.
        return static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(from) + size));
    };
    placement.rect = Rect{at.x, at.y, end(at.x, width), end(at.y, height)};
    placement.width = width;
    placement.height = height;
    placement.origin = FormatCoords(at);
    return placement;
}
