/*
 * Builds one-bit pictures and copies them out of a panel frame, either the whole frame byte for
 * byte or a rectangle bit by bit.
 */
#include "picture/MonoPicture.h"

#include <algorithm>

// Negative sizes become 0; the zero-filled rows make every pixel black and every padding bit 0.
MonoPicture::MonoPicture(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      rows(static_cast<std::size_t>((width + 7) / 8) * height, 0)
{
}

MonoPicture MonoPictureFromFrame(const PanelFrame& frame)
{
    MonoPicture picture(kPanelWidth, kPanelHeight);
    std::copy(frame.begin(), frame.end(), picture.rows.begin());
    return picture;
}

MonoPicture MonoPictureFromFrame(const PanelFrame& frame, int x, int y, int width, int height)
{
    MonoPicture picture(width, height);
    for (int row = 0; row < picture.height; ++row) {
        std::uint8_t* out = picture.Row(row);
        const int fy = y + row;
        for (int col = 0; col < picture.width; ++col) {
            const int fx = x + col;
            const bool white =
                fx < 0 || fy < 0 || fx >= kPanelWidth || fy >= kPanelHeight ||
                ((frame[static_cast<std::size_t>(fy) * kPanelFrameStride + (fx >> 3)] >>
                  (7 - (fx & 7))) &
                 1);
            // Only white bits are set, since the row starts black; e.g. col 10 sets 0x20 in byte
            // 1.
            if (white) out[col >> 3] |= static_cast<std::uint8_t>(0x80 >> (col & 7));
        }
    }
    return picture;
}
