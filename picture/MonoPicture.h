#pragma once
// A one-bit picture in the panel's own bit layout: rows of (width + 7) / 8 bytes, top row
// first, most significant bit leftmost, 1 white and 0 black; the bits past the width in a
// row's last byte are 0. A 320 x 240 picture is byte for byte a PanelFrame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "panel/PanelFormats.h"

struct MonoPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rows;

    MonoPicture() = default;
    // All black.
    MonoPicture(int w, int h);

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    int Stride() const { return (width + 7) / 8; }
    std::uint8_t* Row(int y) { return rows.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const
    {
        return rows.data() + static_cast<std::size_t>(y) * Stride();
    }
    bool IsWhite(int x, int y) const { return (Row(y)[x >> 3] >> (7 - (x & 7))) & 1; }

    friend bool operator==(const MonoPicture&, const MonoPicture&) = default;
};

// The whole panel frame as a picture.
MonoPicture MonoPictureFromFrame(const PanelFrame& frame);
// A rectangle of the frame (a zoom segment); the parts outside the panel are white.
MonoPicture MonoPictureFromFrame(const PanelFrame& frame, int x, int y, int width, int height);
