#include "picture/GifEnd.h"

#include <cstddef>

namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;

// The size of a colour table announced by a packed flags byte; 0 when there is none.
std::size_t ColourTableBytes(std::uint8_t flags)
{
    return (flags & 0x80) ? 3u * (2u << (flags & 0x07)) : 0u;
}

// Skips a chain of sub-blocks (a length byte, that many bytes, ..., a zero); false when the
// bytes end first.
bool SkipSubBlocks(std::span<const std::uint8_t> b, std::size_t& i)
{
    while (i < b.size()) {
        const std::size_t length = b[i++];
        if (length == 0) return true;
        if (length > b.size() - i) return false;
        i += length;
    }
    return false;
}

} // namespace

bool GifEndsEarly(std::span<const std::uint8_t> b)
{
    constexpr std::size_t kHeader = 6 + 7; // signature and version, logical screen
    if (b.size() < kHeader) return true;
    std::size_t i = kHeader;
    const std::size_t global = ColourTableBytes(b[10]);
    if (global > b.size() - i) return true;
    i += global;
    while (i < b.size()) {
        const std::uint8_t block = b[i++];
        if (block == kExtension) {
            if (i >= b.size()) return true;
            ++i; // its label
            if (!SkipSubBlocks(b, i)) return true;
        } else if (block == kImage) {
            constexpr std::size_t kDescriptor = 9; // position, size, flags
            if (kDescriptor > b.size() - i) return true;
            const std::size_t local = ColourTableBytes(b[i + 8]);
            i += kDescriptor;
            if (local > b.size() - i) return true;
            i += local;
            if (i >= b.size()) return true;
            ++i; // the smallest code size
            return !SkipSubBlocks(b, i);
        } else {
            // The trailer before any picture, or a block no GIF has: the reader decides.
            return false;
        }
    }
    return true;
}
