#include "picture/BmpEnd.h"

#include <cstddef>
#include <cstdlib>

namespace {

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (std::uint32_t{b[at + 1]} << 8);
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at)
{
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}

// Compression values of an uncompressed bitmap: none, bit fields, bit fields with alpha.
bool IsUncompressed(std::uint32_t compression)
{
    return compression == 0 || compression == 3 || compression == 6;
}

} // namespace

bool BmpEndsEarly(std::span<const std::uint8_t> b)
{
    constexpr std::size_t kFileHeader = 14;
    if (b.size() < kFileHeader + 4) return true;
    const std::uint64_t offset = Le32(b, 10);
    const std::uint32_t infoSize = Le32(b, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (infoSize == 12) { // the old OS/2 header: 16-bit sizes
        if (b.size() < kFileHeader + 12) return true;
        width = Le16(b, 18);
        height = Le16(b, 20);
        bits = Le16(b, 24);
    } else {
        if (infoSize < 40) return false; // no header we know: the reader decides
        if (b.size() < kFileHeader + 20) return true;
        width = static_cast<std::int32_t>(Le32(b, 18));
        height = static_cast<std::int32_t>(Le32(b, 22));
        bits = Le16(b, 28);
        compression = Le32(b, 30);
    }
    if (!IsUncompressed(compression) || width <= 0 || bits == 0 || bits > 32) return false;
    using Wide = unsigned __int128; // the claimed sizes may multiply past 64 bits
    const Wide stride = ((static_cast<Wide>(width) * bits + 31) / 32) * 4;
    const Wide rows = static_cast<Wide>(std::llabs(height));
    return offset + stride * rows > b.size();
}
