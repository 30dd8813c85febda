/*
 * Turns a list of segments of the input into PDF417 data codewords in the symbol's codeword array.
 * CompactSegments writes a latch per segment and hands the segment to the text, numeric or byte
 * compactor. Each compactor shares the write position through its int reference. Before writing,
 * each shown compactor asks Fits for room. When there is none, it sets P417_TOO_BIG and writes
 * nothing.
 */
#include "barcode/pdf417/Pdf417Compaction.h"

#include <cstddef>
#include <cstdint>

namespace {

// A full group of 44 digits takes 15 codewords (44 / 3 + 1).
constexpr int NumericGroupDigits = 44; // 1 followed by 44 digits stays below 900^15
constexpr int NumericGroupCodewords = 15;

// Fails when count codewords starting at position would pass Pdf417MaxDataCodewords.
bool Fits(Pdf417Symbol& symbol, int count, int position)
{
    if (count + position > Pdf417MaxDataCodewords) {
        symbol.m_nError = P417_TOO_BIG;
        return false;
    }
    return true;
}

// Writes the base-900 digits of the decimal number "1" followed by digits[0, count).
void WriteNumericGroup(const unsigned char* digits, int count, int* out)
{
    // Limbs are base-900 digits, most significant at index 0. Five digits, for example, need 2
    // limbs.
    const int limbs = count / 3 + 1;
    uint64_t value[NumericGroupCodewords] = {};
    // The leading 1 starts as the whole value. Each chunk then multiplies it by 10^take and adds
    // the chunk, carrying from the lowest limb up.
    value[limbs - 1] = 1;
    // Nine digits at a time: limb x 10^9 + carry stays far below 2^64.
    for (int i = 0; i < count;) {
        const int take = count - i >= 9 ? 9 : count - i;
        uint64_t scale = 1;
        uint64_t carry = 0;
        for (int k = 0; k < take; ++k, ++i) {
            scale *= 10;
            carry = carry * 10 + (digits[i] - '0');
        }
        for (int k = limbs - 1; k >= 0; --k) {
            // Trace for "12": take 2, scale 100, carry 12, so v = 112. The single codeword is 112.
            const uint64_t v = value[k] * scale + carry;
            value[k] = v % 900;
            carry = v / 900;
        }
    }
    for (int k = 0; k < limbs; ++k) out[k] = static_cast<int>(value[k]);
}

} // namespace

void CompactNumeric(Pdf417Symbol& symbol, const unsigned char* digits, int length, int& position)
{
    const int rest = length % NumericGroupDigits;
    // Fifty digits, for example, give one full group of 15 plus 6 / 3 + 1 = 3, so 18 codewords.
    const int count =
        length / NumericGroupDigits * NumericGroupCodewords + (rest != 0 ? rest / 3 + 1 : 0);
    if (!Fits(symbol, count, position)) return;
    for (int i = 0; i < length; i += NumericGroupDigits) {
        const int group = length - i < NumericGroupDigits ? length - i : NumericGroupDigits;
        WriteNumericGroup(digits + i, group, symbol.m_codewords + position);
        // Advances by the same group / 3 + 1 that the count above used.
        position += group / 3 + 1;
    }
}

void CompactBytes(Pdf417Symbol& symbol, const unsigned char* bytes, int length, int& position)
{
    // Six bytes become five codewords, and each leftover byte takes one; 13 bytes need 13 - 2 =
    // 11.
    if (!Fits(symbol, length - length / 6, position)) return;
    int* out = symbol.m_codewords + position;
    int i = 0;
    for (; i + 6 <= length; i += 6) {
        uint64_t value = 0;
        // The six bytes form a 48-bit number, split into five base-900 digits most significant
        // first; 900^5 exceeds 2^48, so none is lost.
        for (int k = 0; k < 6; ++k) value = value << 8 | bytes[i + k];
        for (int k = 4; k >= 0; --k) {
            out[k] = static_cast<int>(value % 900);
            value /= 900;
        }
        out += 5;
    }
    for (; i < length; ++i) *out++ = bytes[i];
    position = static_cast<int>(out - symbol.m_codewords);
}

int CompactSegments(Pdf417Symbol& symbol, const unsigned char* text,
                    const std::vector<Pdf417Segment>& segments)
{
    if (segments.empty()) return 0; // nothing written, not even room for a descriptor
    // Slot 0 stays free, and codewords start at 1.
    int position = 1;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Pdf417Segment& segment = segments[i];
        const unsigned char* start = text + segment.m_nStart;
        const int length = segment.Length();
        // Positions never pass 926 between segments, so a latch always lands inside the
        // array; the compaction after it then finds out whether its codewords fit.
        switch (segment.m_cType) {
        case 'T':
            // The first segment needs no text latch, because a PDF417 symbol starts in text
            // compaction.
            if (i > 0) symbol.m_codewords[position++] = Pdf417TextLatch;
            CompactText(symbol, start, length, position);
            break;
        case 'N':
            symbol.m_codewords[position++] = Pdf417NumericLatch;
            CompactNumeric(symbol, start, length, position);
            break;
        default:
            // The byte latch is chosen by whether the length divides by 6.
            symbol.m_codewords[position++] = length % 6 == 0 ? Pdf417ByteLatch6 : Pdf417ByteLatch;
            CompactBytes(symbol, start, length, position);
            break;
        }
        // Stops at the first error, returning the position reached so far.
        if (symbol.m_nError != P417_OK) break;
    }
    return position;
}
