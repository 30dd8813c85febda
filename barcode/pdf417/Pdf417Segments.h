#pragma once

#include <cstddef>
#include <vector>

// One stretch of the text and the compaction mode that carries it.
struct Pdf417Segment
{
    char m_cType; // 'T' text, 'N' numeric, 'B' byte
    int m_nStart; // first byte in the text
    int m_nEnd;   // one past the last byte

    int Length() const { return m_nEnd - m_nStart; }
};

// Cuts the text into text, numeric and byte segments and merges short neighbours so that
// the compaction latches are worth their cost.
std::vector<Pdf417Segment> SplitSegments(const unsigned char* text, int length);
