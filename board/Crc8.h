#pragma once
// CRC-8 of display-RAM images: polynomial 0x31, initial value 0, most significant bit
// first, no reflection, no final XOR. "123456789" gives 0xA2.
#include <cstddef>
#include <cstdint>

// CRC-8 of the first length bytes of WireImageBuffer (length is kept within the buffer).
std::uint8_t Crc8(int length);

// CRC-8 of any bytes.
std::uint8_t Crc8Of(const std::uint8_t* data, std::size_t length);
