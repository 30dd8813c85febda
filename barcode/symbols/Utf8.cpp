/*
 * Decodes UTF-8 bytes into code points one sequence at a time, checking each sequence's length,
 * continuation bytes and value; on failure the vector holds the points decoded before the bad
 * sequence.
 */
#include "barcode/symbols/Utf8.h"

bool DecodeUtf8(std::string_view text, std::vector<char32_t>& points)
{
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    points.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return false;
        // The lead byte keeps 7, 5, 4 or 3 payload bits; C3 A9 gives 0x03 << 6 | 0x29 = U+00E9.
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        // Rejects overlong forms: C0 80 decodes to 0, below kLeast[1] = 0x80.
        if (point < kLeast[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}
