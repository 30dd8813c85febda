// Arbitrary bytes as a glyph font file. Besides the sanitizers' checks, what callers rely on
// is checked: a refused file says why and gives no name, an accepted one keeps every record
// within the 32 x 23 cell and writes back to the very same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "text/GlyphFontFile.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const GlyphFontRead read = DecodeGlyphFontFile(bytes);
    if (!read.ok) {
        Check(!read.message.empty() && read.font.name.empty());
        return 0;
    }
    Check(read.message.empty() && read.font.name.size() <= kGlyphFontMaxName);
    for (const auto& glyph : read.font.glyphs) Check(glyph[0] <= 32 && glyph[1] <= 23);
    const std::vector<std::uint8_t> again = EncodeGlyphFontFile(read.font);
    Check(again.size() == size && std::equal(again.begin(), again.end(), data));
    return 0;
}
