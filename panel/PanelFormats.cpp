#include "panel/PanelFormats.h"

#include <array>

namespace {

// Nibble for each wire byte; bytes that are none of the sixteen codes give 0.
constexpr std::array<std::uint8_t, 256> MakeNibbleTable()
{
    std::array<std::uint8_t, 256> table{};
    for (unsigned n = 0; n < 16; ++n) table[ExpandNibble(n)] = static_cast<std::uint8_t>(n);
    return table;
}
constexpr std::array<std::uint8_t, 256> kNibbleOfWireByte = MakeNibbleTable();

} // namespace

void ConvertWireToFrame(const std::uint8_t* wire, std::uint8_t* frame, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        frame[i] = static_cast<std::uint8_t>((kNibbleOfWireByte[wire[2 * i]] << 4) |
                                             kNibbleOfWireByte[wire[2 * i + 1]]);
}
