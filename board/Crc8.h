#pragma once
// CRC-8 of display-RAM images: polynomial 0x31, initial value 0, most significant bit
// first, no reflection, no final XOR. "123456789" gives 0xA2.
#include <cstddef>
#include <cstdint>

#include <span>

// CRC-8 of any bytes.
std::uint8_t Crc8Of(const std::uint8_t* data, std::size_t length);
inline std::uint8_t Crc8Of(std::span<const std::uint8_t> bytes)
{
    return Crc8Of(bytes.data(), bytes.size());
}
