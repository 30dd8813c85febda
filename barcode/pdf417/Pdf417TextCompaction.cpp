#include <array>
#include <cstdint>
#include <cstring>

#include "barcode/pdf417/Pdf417Compaction.h"

namespace {

enum SubMode
{
    Upper,
    Lower,
    Mixed,
    Punct,
    SubModes
};

// Values 25..29 switch sub-modes; their meaning depends on the current sub-mode.
constexpr int PunctLatch = 25; // mixed to punctuation
constexpr int LowerLatch = 27; // upper or mixed to lower; in lower: shift to upper
constexpr int MixedLatch = 28; // upper or lower to mixed; in mixed: latch to upper
constexpr int PunctShift = 29; // in punctuation: latch to upper; also the padding value
constexpr int Space = 26;

constexpr char MixedChars[] = "0123456789&\r\t,:#-.$/+%*=^";
constexpr char PunctChars[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

// The value of every byte in every sub-mode, -1 where the sub-mode cannot carry it.
struct SubModeTable
{
    std::array<std::array<int8_t, 256>, SubModes> value{};

    constexpr SubModeTable()
    {
        for (auto& row : value) row.fill(-1);
        for (int c = 0; c < 26; ++c) {
            value[Upper]['A' + c] = static_cast<int8_t>(c);
            value[Lower]['a' + c] = static_cast<int8_t>(c);
        }
        value[Upper][' '] = value[Lower][' '] = value[Mixed][' '] = Space;
        for (int i = 0; MixedChars[i] != 0; ++i)
            value[Mixed][static_cast<unsigned char>(MixedChars[i])] = static_cast<int8_t>(i);
        for (int i = 0; PunctChars[i] != 0; ++i)
            value[Punct][static_cast<unsigned char>(PunctChars[i])] = static_cast<int8_t>(i);
    }
};

constexpr SubModeTable Table;

int ValueIn(SubMode mode, unsigned char c)
{
    return Table.value[mode][c];
}

bool IsByteCharacter(unsigned char c)
{
    return ValueIn(Upper, c) < 0 && ValueIn(Lower, c) < 0 && ValueIn(Mixed, c) < 0 &&
           ValueIn(Punct, c) < 0;
}

// Pairs text values into codewords (a x 30 + b); byte shifts go out as codewords of their
// own. Counts every codeword but stores only what fits, so that an oversized segment can
// be refused before anything reaches the symbol.
class TextWriter
{
public:
    explicit TextWriter(int capacity) : m_nCapacity(capacity) {}

    bool HasHalf() const { return m_nHalf >= 0; }
    int Count() const { return m_nCount; }
    const int* Codewords() const { return m_codewords; }

    void Put(int value)
    {
        if (m_nHalf < 0) {
            m_nHalf = value;
        } else {
            Emit(m_nHalf * 30 + value);
            m_nHalf = -1;
        }
    }
    void Emit(int codeword)
    {
        if (m_nCount < m_nCapacity) m_codewords[m_nCount] = codeword;
        ++m_nCount;
    }

private:
    int m_codewords[Pdf417MaxDataCodewords];
    int m_nCapacity;
    int m_nCount = 0;
    int m_nHalf = -1;
};

} // namespace

void CompactText(Pdf417Symbol& symbol, const unsigned char* bytes, int length, int& position)
{
    const int room = Pdf417MaxDataCodewords - position;
    TextWriter out(room > 0 ? room : 0);
    // Whether the two bytes after i both exist and can be carried by the sub-mode; upper
    // case counts the space, as the upper-case sub-mode carries it too.
    auto nextTwoIn = [&](int i, SubMode mode) {
        return i + 2 < length && ValueIn(mode, bytes[i + 1]) >= 0 &&
               ValueIn(mode, bytes[i + 2]) >= 0;
    };

    SubMode mode = Upper;
    int i = 0;
    while (i < length) {
        const unsigned char c = bytes[i];
        const int value = ValueIn(mode, c);
        if (value >= 0) {
            out.Put(value);
            ++i;
            continue;
        }
        if (IsByteCharacter(c)) {
            // A byte shift starts on a codeword boundary.
            if (out.HasHalf()) {
                out.Put(PunctShift);
                if (mode == Punct) mode = Upper;
            }
            out.Emit(Pdf417ByteShift);
            out.Emit(c);
            ++i;
            continue;
        }
        switch (mode) {
        case Upper:
        case Lower:
            if (mode == Upper && ValueIn(Lower, c) >= 0) {
                out.Put(LowerLatch);
                out.Put(ValueIn(Lower, c));
                mode = Lower;
            } else if (mode == Lower && ValueIn(Upper, c) >= 0) {
                if (nextTwoIn(i, Upper)) {
                    out.Put(MixedLatch);
                    out.Put(MixedLatch);
                    mode = Upper;
                } else {
                    out.Put(LowerLatch); // shift: one upper-case letter
                }
                out.Put(ValueIn(Upper, c));
            } else if (ValueIn(Mixed, c) >= 0) {
                out.Put(MixedLatch);
                out.Put(ValueIn(Mixed, c));
                mode = Mixed;
            } else if (nextTwoIn(i, Punct)) {
                out.Put(MixedLatch);
                out.Put(PunctLatch);
                out.Put(ValueIn(Punct, c));
                mode = Punct;
            } else {
                out.Put(PunctShift);
                out.Put(ValueIn(Punct, c));
            }
            ++i;
            break;
        case Mixed:
            if (ValueIn(Lower, c) >= 0) {
                out.Put(LowerLatch);
                out.Put(ValueIn(Lower, c));
                mode = Lower;
            } else if (ValueIn(Upper, c) >= 0) {
                out.Put(MixedLatch);
                out.Put(ValueIn(Upper, c));
                mode = Upper;
            } else if (nextTwoIn(i, Punct)) {
                out.Put(PunctLatch);
                out.Put(ValueIn(Punct, c));
                mode = Punct;
            } else {
                out.Put(PunctShift);
                out.Put(ValueIn(Punct, c));
            }
            ++i;
            break;
        default:
            // Back to upper case; the byte is handled again there.
            out.Put(PunctShift);
            mode = Upper;
            break;
        }
    }
    if (out.HasHalf()) out.Put(PunctShift);

    if (out.Count() + position > Pdf417MaxDataCodewords) {
        symbol.m_nError = P417_TOO_BIG;
        return;
    }
    std::memcpy(symbol.m_codewords + position, out.Codewords(),
                static_cast<size_t>(out.Count()) * sizeof(int));
    position += out.Count();
}
