#pragma once
// A picture as 8-bit grays, one byte a pixel, rows packed without padding: what fitting,
// tone and dithering work on.
//
// The gray of a pixel is Y = (299 R + 587 G + 114 B + 500) / 1000 on its 8-bit values,
// after a partly transparent pixel has been put over white: each of R, G and B becomes
// (C A + 255 (255 - A) + 127) / 255 (with premultiplied values, C + 255 - A).
#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

struct GrayPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Every pixel (over white) was exactly black or exactly white.
    bool blackAndWhite = false;

    GrayPicture() = default;
    GrayPicture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint8_t* Row(int y) const
    {
        return pixels.data() + static_cast<std::size_t>(y) * width;
    }
};

// The gray of one colour.
constexpr int GrayOf(int r, int g, int b)
{
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

// The image over white, as grays; empty for a null image.
GrayPicture GrayFromImage(const QImage& image);

// The image over white, in colour (RGB32), for showing it.
QImage ImageOverWhite(const QImage& image);
