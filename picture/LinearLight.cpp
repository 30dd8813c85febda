#include "picture/LinearLight.h"

#include <cmath>

namespace {

ToneTable MakeLinearLightTable()
{
    ToneTable table{};
    for (int y = 0; y < 256; ++y) {
        const double c = y / 255.0;
        const double light = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        // No value lies within 0.001 of a half, so the rounding is the same on every machine.
        table[y] = static_cast<std::uint8_t>(std::lround(255.0 * light));
    }
    return table;
}

} // namespace

const ToneTable& LinearLightTable()
{
    static const ToneTable table = MakeLinearLightTable();
    return table;
}

ToneTable InLinearLight(const ToneTable& table)
{
    const ToneTable& light = LinearLightTable();
    ToneTable out{};
    for (int y = 0; y < 256; ++y) out[y] = light[table[y]];
    return out;
}
