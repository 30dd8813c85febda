/*
 * Walks a PNG's chunks from just after the 8-byte signature, reading each big-endian length, until
 * IEND or the end of the data.
 */
#include "picture/PngEnd.h"

#include <cstddef>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12; // length, type, CRC

} // namespace

bool PngEndsEarly(std::span<const std::uint8_t> b)
{
    if (b.size() < sizeof kSignature) return true;
    std::size_t i = sizeof kSignature;
    // Eight bytes are needed to read a chunk's length and type.
    while (b.size() - i >= 8) {
        const std::uint32_t length = (std::uint32_t{b[i]} << 24) | (std::uint32_t{b[i + 1]} << 16) |
                                     (std::uint32_t{b[i + 2]} << 8) | b[i + 3];
        const std::size_t left = b.size() - i;
        // Comparing against left - 12 keeps a huge length from overflowing the sum: length 2^31
        // with 400 bytes left is a cut.
        if (left < kChunkFrame || length > left - kChunkFrame) return true;
        const bool end = b[i + 4] == 'I' && b[i + 5] == 'E' && b[i + 6] == 'N' && b[i + 7] == 'D';
        i += kChunkFrame + length;
        // Bytes after IEND are not looked at.
        if (end) return false;
    }
    // A part of a chunk's header is a cut too.
    return i != b.size();
}
