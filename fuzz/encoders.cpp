// Arbitrary bytes and options into the barcode encoders and the glyph font. Besides the
// sanitizers' checks, every result is checked for the shape its callers rely on.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "barcode/GlyphFont.h"
#include "barcode/ItfEncoder.h"
#include "barcode/pdf417/Pdf417Symbol.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

// Only successful encodes are checked. Each row has 17 bits per data column plus 69; 2 columns
// give 103 bits, stored as (103 - 1) / 8 + 1 = 13 bytes, so 3 rows take 39 bytes. The first
// codeword plus 2 << level error codewords must equal the total: 2 at level 0, 512 at level 8.
void CheckSymbol(const Pdf417Symbol& s)
{
    if (s.m_nError != P417_OK) return;
    Check(s.m_pBits != nullptr);
    Check(s.m_nColumns >= 1 && s.m_nColumns <= 30);
    Check(s.m_nRows >= 3 && s.m_nRows <= 90);
    Check(s.m_nErrorLevel >= 0 && s.m_nErrorLevel <= 8);
    Check(s.m_nBitColumns == 17 * s.m_nColumns + 69);
    Check(s.m_nBitsLen == s.m_nRows * ((s.m_nBitColumns - 1) / 8 + 1));
    Check(s.m_nCodewords == s.m_nColumns * s.m_nRows && s.m_nCodewords <= 928);
    Check(s.m_codewords[0] >= 1 && s.m_codewords[0] + (2 << s.m_nErrorLevel) == s.m_nCodewords);
    for (int i = 0; i < s.m_nCodewords; ++i)
        Check(s.m_codewords[i] >= 0 && s.m_codewords[i] <= 928);
}

// The first six bytes set the options. Signed bytes let negative values through: a level byte of
// 0xFF gives -1 % 12 = -1, so levels from -11 to 11 reach the encoder. The aspect ratio runs from
// 0 to 15.9375 and the row height from -16 to 15.875.
void FuzzPdf417(const uint8_t* data, size_t size)
{
    if (size < 6) return;
    Pdf417Symbol symbol{};
    symbol.m_nOptions = data[0];
    symbol.m_nColumns = static_cast<int8_t>(data[1]);
    symbol.m_nRows = static_cast<int8_t>(data[2]);
    symbol.m_nErrorLevel = static_cast<int8_t>(data[3]) % 12;
    symbol.m_fAspectRatio = static_cast<float>(data[4]) / 16.0f;
    symbol.m_fRowHeight = static_cast<float>(static_cast<int8_t>(data[5])) / 8.0f;
    data += 6;
    size -= 6;

    std::string text(reinterpret_cast<const char*>(data), size);
    // Byte pairs 0x12 0x34 give 0x1234 & 0x3FF = 564. When the first byte after the options is
    // odd, the codeword count is taken from the first codeword, which can disagree with the number
    // of pairs actually filled.
    if (symbol.m_nOptions & P417_RAW_CODEWORDS) {
        // Codewords from byte pairs: values up to 1023, so that bad ones turn up too.
        const int count = static_cast<int>(size / 2 < 928 ? size / 2 : 928);
        for (int i = 0; i < count; ++i)
            symbol.m_codewords[i] = (data[2 * i] << 8 | data[2 * i + 1]) & 0x3FF;
        symbol.m_nCodewords = count > 0 && (data[0] & 1) ? symbol.m_codewords[0] : count;
    } else {
        symbol.m_pszText = text.c_str();
        // Option bit 0x20 passes -1 instead of the text length.
        symbol.m_nTextLen = (symbol.m_nOptions & 0x20) ? -1 : static_cast<int>(text.size());
    }
    EncodePdf417(symbol);
    CheckSymbol(symbol);
    // Runs on failure too; the symbol starts zeroed, so m_pBits is null unless the encoder set it.
    std::free(symbol.m_pBits);
}

void FuzzItf(const uint8_t* data, size_t size)
{
    if (size < 1) return;
    // An odd first byte gives a 9600-byte strip, and an even one a strip of byte / 2 bytes, 0 to
    // 127. The first byte is marked 0xF5 and a guard byte sits one past the end, so any failed
    // encode must leave the whole buffer as it was.
    const size_t stripLength = data[0] % 2 ? 9600 : data[0] / 2;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<unsigned char> strip(stripLength + 1, 0xFF);
    strip[0] = 0xF5;
    strip[stripLength] = 0xA5; // one past the strip: never written
    const std::vector<unsigned char> before = strip;
    ItfPatterns patterns;
    InitItfPatterns(patterns);
    const int result = EncodeItf(patterns, text.c_str(), strip.data(), stripLength);
    Check(strip[stripLength] == 0xA5);
    if (result != ItfOk) Check(strip == before);
}

void FuzzGlyphs(const uint8_t* data, size_t size)
{
    // Up to 64 input bytes, each taken as a glyph code; every glyph must fit within the font's
    // width and row limits.
    for (size_t i = 0; i < size && i < 64; ++i) {
        const GlyphRecord glyph = GetGlyph(data[i]);
        Check(glyph.Width() <= GlyphMaxWidth && glyph.Height() <= GlyphRowCount);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same input goes to all three targets, each reading it its own way.
    FuzzPdf417(data, size);
    FuzzItf(data, size);
    FuzzGlyphs(data, size);
    return 0;
}
