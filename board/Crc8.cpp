/*
 * Builds the CRC-8 lookup table at compile time, then folds in each input byte with one table
 * lookup.
 */
#include "board/Crc8.h"

#include <array>

namespace {

constexpr std::array<std::uint8_t, 256> MakeTable()
{
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        std::uint8_t v = static_cast<std::uint8_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            v = static_cast<std::uint8_t>((v & 0x80) ? (v << 1) ^ 0x31 : v << 1);
        table[i] = v;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kTable = MakeTable();

} // namespace

std::uint8_t Crc8Of(const std::uint8_t* data, std::size_t length)
{
    std::uint8_t crc = 0;
    // An empty input leaves the CRC at 0.
    for (std::size_t i = 0; i < length; ++i) crc = kTable[crc ^ data[i]];
    return crc;
}
