#pragma once
// Screens compared pixel by pixel, and pictures of the panel (the simulator's --panel file, a
// PNG the program wrote) taken back into a one-bit frame: dark is black.
#include "panel/PanelFormats.h"

#include <QImage>

#include <optional>

inline bool Black(const PanelFrame& f, int x, int y)
{
    return !((f[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] >> (7 - x % 8)) & 1);
}

// The number of pixels that differ.
inline int Differing(const PanelFrame& a, const PanelFrame& b)
{
    int n = 0;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x) n += Black(a, x, y) != Black(b, x, y);
    return n;
}

// Nothing for a picture that is not the panel's size.
inline std::optional<PanelFrame> FrameOfPicture(const QImage& image)
{
    if (image.width() != kPanelWidth || image.height() != kPanelHeight) return std::nullopt;
    PanelFrame frame;
    frame.fill(0xFF);
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                frame[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
                    static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    return frame;
}
