#include "picture/JpegEnd.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kTem = 0x01;

bool IsRestart(std::uint8_t marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

} // namespace

bool JpegEndsEarly(std::span<const std::uint8_t> b)
{
    const std::size_t n = b.size();
    if (n < 2 || b[0] != 0xFF || b[1] != kSoi) return true;
    std::size_t i = 2;
    while (i < n) {
        // A marker: 0xFF, any fill bytes 0xFF, then its code.
        if (b[i] != 0xFF) return true;
        while (i < n && b[i] == 0xFF) ++i;
        if (i >= n) return true;
        const std::uint8_t marker = b[i++];
        if (marker == kEoi) return false;
        if (marker == kTem || IsRestart(marker) || marker == kSoi) continue;
        // A segment with a length that counts its own two bytes.
        if (i + 2 > n) return true;
        const std::size_t length = (std::size_t{b[i]} << 8) | b[i + 1];
        if (length < 2 || i + length > n) return true;
        i += length;
        if (marker != kSos) continue;
        // Entropy-coded data up to the next marker that is not a restart.
        for (;;) {
            const void* ff = std::memchr(b.data() + i, 0xFF, n - i);
            if (!ff) return true;
            i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - b.data());
            if (i + 1 >= n) return true;
            const std::uint8_t next = b[i + 1];
            if (next == 0x00 || IsRestart(next) || next == 0xFF) {
                i += next == 0xFF ? 1 : 2;
                continue;
            }
            break; // i is at the marker's 0xFF
        }
    }
    return true;
}
