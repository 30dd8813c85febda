/*
 * Turns brightness, contrast and inversion into a 256-entry table once, so that toning a whole
 * picture costs one lookup a pixel instead of the formula for each.
 */
#include "picture/Tone.h"

#include <algorithm>

int ToneOf(int gray, int brightness, int contrast, bool invert)
{
    // Gray 200 with contrast 50 and brightness 10 gives 128 + 72 x 150 / 100 + 10 = 246; contrast
    // -100 flattens every gray to 128 plus brightness.
    const int value = std::clamp(128 + (gray - 128) * (100 + contrast) / 100 + brightness, 0, 255);
    return invert ? 255 - value : value;
}

ToneTable MakeToneTable(int brightness, int contrast, bool invert)
{
    ToneTable table{};
    for (int y = 0; y < 256; ++y)
        table[y] = static_cast<std::uint8_t>(ToneOf(y, brightness, contrast, invert));
    return table;
}

void ApplyTone(const GrayPicture& gray, const ToneTable& table, GrayPicture& out)
{
    out.width = gray.width;
    out.height = gray.height;
    out.blackAndWhite = gray.blackAndWhite;
    out.pixels.resize(gray.pixels.size());
    const std::uint8_t* in = gray.pixels.data();
    std::uint8_t* o = out.pixels.data();
    for (std::size_t i = 0, n = gray.pixels.size(); i < n; ++i) o[i] = table[in[i]];
}
