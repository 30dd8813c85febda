#include "barcode/ItfEncoder.h"

#include <cstring>

namespace {

constexpr int QuietAndStartModules = 8; // byte 0, prepared by the caller
constexpr int StopModules = 4;          // wide bar, narrow space, narrow bar

// Writes modules into the strip from byte 1 on, most significant bit first.
class StripWriter
{
public:
    explicit StripWriter(unsigned char* out) : m_pOut(out) {}

    void Put(bool white, int modules)
    {
        for (int i = 0; i < modules; ++i) {
            m_nByte = static_cast<unsigned char>(m_nByte << 1 | (white ? 1 : 0));
            if (++m_nBits == 8) {
                *m_pOut++ = m_nByte;
                m_nBits = 0;
            }
        }
    }
    // Fills the rest of the last byte with white; returns one past the last byte written.
    unsigned char* Finish()
    {
        if (m_nBits > 0) Put(true, 8 - m_nBits);
        return m_pOut;
    }

private:
    unsigned char* m_pOut;
    unsigned char m_nByte = 0;
    int m_nBits = 0;
};

int Width(char element)
{
    return element == 'W' ? 2 : 1;
}

} // namespace

void InitItfPatterns(ItfPatterns& patterns)
{
    static const char* const digits[10] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                           "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    for (int d = 0; d < 10; ++d) {
        std::memset(patterns[d], 0, sizeof patterns[d]);
        std::memcpy(patterns[d], digits[d], 5);
    }
}

int EncodeItf(const ItfPatterns& patterns, const char* text, unsigned char* strip,
              size_t stripLength)
{
    if (text == nullptr || strip == nullptr) return ItfRejected;
    // Measured no further than one past the limit: a longer text is refused anyway.
    const size_t length = strnlen(text, ItfMaxDigits + 1);
    const size_t digits = length + length % 2;
    if (digits > ItfMaxDigits) return ItfRejected;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return ItfRejected;
    }
    const size_t modules = QuietAndStartModules + 7 * digits + StopModules;
    if ((modules + 7) / 8 > stripLength) return ItfRejected;

    char padded[ItfMaxDigits + 2] = {'0'};
    std::memcpy(padded + length % 2, text, length);

    StripWriter out(strip + 1);
    for (size_t i = 0; i < digits; i += 2) {
        const char* bars = patterns[padded[i] & 0x0F];
        const char* spaces = patterns[padded[i + 1] & 0x0F];
        for (int j = 0; j < 5; ++j) {
            out.Put(false, Width(bars[j]));
            out.Put(true, Width(spaces[j]));
        }
    }
    out.Put(false, 2);
    out.Put(true, 1);
    out.Put(false, 1);
    unsigned char* end = out.Finish();
    std::memset(end, 0xFF, static_cast<size_t>(strip + stripLength - end));
    return ItfOk;
}
