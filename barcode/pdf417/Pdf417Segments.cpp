#include "barcode/pdf417/Pdf417Segments.h"

namespace {

constexpr int MinNumericRun = 13; // shorter digit runs cost less inside text compaction
constexpr int LongText = 5;       // text this long absorbs its neighbours
constexpr int OnlyDigitsAsNumeric = 8;

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Printable ASCII and CR, LF, HT; bytes from 0x80 up are never text.
bool IsTextByte(unsigned char c)
{
    return (c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n' || c == '\t';
}

// Appends the alternating text and byte runs of text[start, end).
void SplitTextAndBytes(const unsigned char* text, int start, int end,
                       std::vector<Pdf417Segment>& list)
{
    int i = start;
    while (i < end) {
        const bool isText = IsTextByte(text[i]);
        int j = i + 1;
        while (j < end && IsTextByte(text[j]) == isText) ++j;
        list.push_back({isText ? 'T' : 'B', i, j});
        i = j;
    }
}

// The merge passes walk the list and start over from the first segment after every merge.
// Whether a segment merges depends only on itself and its two neighbours, so after a merge
// only the segment before the merged one can have changed its answer: the walk goes on from
// there and reaches the same result as a fresh start. Segments are linked both ways so that
// a merge costs no moving: a text of alternating bytes stays linear.
class SegmentChain
{
public:
    explicit SegmentChain(std::vector<Pdf417Segment>& list)
        : m_list(list), m_prev(list.size()), m_next(list.size())
    {
        for (size_t i = 0; i < list.size(); ++i) {
            m_prev[i] = static_cast<int>(i) - 1;
            m_next[i] = i + 1 < list.size() ? static_cast<int>(i) + 1 : None;
        }
        m_nHead = list.empty() ? None : 0;
    }

    static constexpr int None = -1;

    int Head() const { return m_nHead; }
    int Prev(int i) const { return m_prev[i]; }
    int Next(int i) const { return m_next[i]; }
    Pdf417Segment& operator[](int i) { return m_list[i]; }

    void Remove(int i)
    {
        if (m_prev[i] != None)
            m_next[m_prev[i]] = m_next[i];
        else
            m_nHead = m_next[i];
        if (m_next[i] != None) m_prev[m_next[i]] = m_prev[i];
    }

    // Writes the linked segments back into the list, in order.
    void Collect()
    {
        size_t out = 0;
        for (int i = m_nHead; i != None; i = m_next[i]) m_list[out++] = m_list[i];
        m_list.resize(out);
    }

private:
    std::vector<Pdf417Segment>& m_list;
    std::vector<int> m_prev;
    std::vector<int> m_next;
    int m_nHead;
};

// A byte segment of one byte between two text segments joins them.
void MergeLoneBytes(SegmentChain& chain)
{
    int i = chain.Head();
    while (i != SegmentChain::None) {
        const int prev = chain.Prev(i);
        const int next = chain.Next(i);
        if (chain[i].m_cType == 'B' && chain[i].Length() == 1 && prev != SegmentChain::None &&
            next != SegmentChain::None && chain[prev].m_cType == 'T' &&
            chain[next].m_cType == 'T' && chain[prev].Length() + chain[next].Length() >= 3) {
            chain[prev].m_nEnd = chain[next].m_nEnd;
            chain.Remove(i);
            chain.Remove(next);
            i = chain.Prev(prev) != SegmentChain::None ? chain.Prev(prev) : prev;
        } else {
            i = next;
        }
    }
}

// Every segment that qualifies takes in its neighbours where absorbs(neighbour) holds,
// first the one before it, then the one after it; it keeps its own type.
template <typename Qualifies, typename Absorbs>
void AbsorbPass(SegmentChain& chain, Qualifies qualifies, Absorbs absorbs)
{
    int i = chain.Head();
    while (i != SegmentChain::None) {
        bool merged = false;
        if (qualifies(chain[i])) {
            const int prev = chain.Prev(i);
            if (prev != SegmentChain::None && absorbs(chain[prev])) {
                chain[i].m_nStart = chain[prev].m_nStart;
                chain.Remove(prev);
                merged = true;
            }
            const int next = chain.Next(i);
            if (next != SegmentChain::None && absorbs(chain[next])) {
                chain[i].m_nEnd = chain[next].m_nEnd;
                chain.Remove(next);
                merged = true;
            }
        }
        if (!merged)
            i = chain.Next(i);
        else if (chain.Prev(i) != SegmentChain::None)
            i = chain.Prev(i);
    }
}

} // namespace

std::vector<Pdf417Segment> SplitSegments(const unsigned char* text, int length)
{
    std::vector<Pdf417Segment> list;
    list.reserve(20);

    // Numeric runs of 13 or more digits; everything between them is text or bytes.
    int stretch = 0;
    int i = 0;
    while (i < length) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < length && IsDigit(text[j])) ++j;
        if (j - i >= MinNumericRun) {
            SplitTextAndBytes(text, stretch, i, list);
            list.push_back({'N', i, j});
            stretch = j;
        }
        i = j;
    }
    SplitTextAndBytes(text, stretch, length, list);

    SegmentChain chain(list);
    MergeLoneBytes(chain);
    // Long text takes in neighbouring text and single bytes (sent with byte shifts).
    AbsorbPass(
        chain, [](const Pdf417Segment& s) { return s.m_cType == 'T' && s.Length() >= LongText; },
        [](const Pdf417Segment& s) {
            return s.m_cType == 'T' || (s.m_cType == 'B' && s.Length() == 1);
        });
    // Bytes take in neighbouring bytes and short text.
    AbsorbPass(
        chain, [](const Pdf417Segment& s) { return s.m_cType == 'B'; },
        [](const Pdf417Segment& s) {
            return s.m_cType == 'B' || (s.m_cType == 'T' && s.Length() < LongText);
        });
    chain.Collect();

    // A short number alone is cheaper in numeric compaction than in text.
    if (list.size() == 1 && list[0].m_cType == 'T' && list[0].Length() >= OnlyDigitsAsNumeric) {
        bool allDigits = true;
        for (int k = list[0].m_nStart; k < list[0].m_nEnd && allDigits; ++k)
            allDigits = IsDigit(text[k]);
        if (allDigits) list[0].m_cType = 'N';
    }
    return list;
}
