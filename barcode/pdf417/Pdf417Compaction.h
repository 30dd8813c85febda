#pragma once

#include <vector>

#include "barcode/pdf417/Pdf417Segments.h"
#include "barcode/pdf417/Pdf417Symbol.h"

// Codeword latches and shifts of the compaction modes.
constexpr int Pdf417TextLatch = 900;
constexpr int Pdf417ByteLatch = 901;
constexpr int Pdf417NumericLatch = 902;
constexpr int Pdf417ByteShift = 913;
constexpr int Pdf417ByteLatch6 = 924; // byte compaction of a multiple of 6 bytes

// Each compaction writes its codewords into symbol.m_codewords from position on and advances
// position. When they would pass 926 data codewords it sets P417_TOO_BIG and writes nothing.
void CompactText(Pdf417Symbol& symbol, const unsigned char* bytes, int length, int& position);
void CompactNumeric(Pdf417Symbol& symbol, const unsigned char* digits, int length, int& position);
void CompactBytes(Pdf417Symbol& symbol, const unsigned char* bytes, int length, int& position);

// Writes every segment, each after its latch, from position 1 on (position 0 is the length
// descriptor); stops at the first segment that sets an error. Returns the next free position,
// 0 for an empty list.
int CompactSegments(Pdf417Symbol& symbol, const unsigned char* text,
                    const std::vector<Pdf417Segment>& segments);
