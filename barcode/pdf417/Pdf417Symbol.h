#pragma once

// The PDF417 encoder's request and result record, its option bits and result codes.

// Option bits of m_nOptions. With none of the three sizing bits the aspect rule sizes the grid.
constexpr int P417_KEEP_GRID = 0x01;     // keep columns x rows if every codeword fits
constexpr int P417_KEEP_COLUMNS = 0x02;  // size by the requested columns, rows follow
constexpr int P417_KEEP_ROWS = 0x04;     // size by the requested rows, columns follow
constexpr int P417_LEVEL_GIVEN = 0x10;   // start from m_nErrorLevel instead of choosing
constexpr int P417_RAW_CODEWORDS = 0x40; // encode m_codewords as supplied
constexpr int P417_INVERT = 0x80;        // complement every byte of the finished matrix

// Result codes of m_nError.
constexpr int P417_OK = 0;
constexpr int P417_TOO_BIG = 1;       // text over 5420 bytes or over 926 data codewords
constexpr int P417_BAD_CODEWORDS = 2; // raw codewords: bad count or a value outside 0..928
constexpr int P417_NO_DATA = 3;       // empty text: scanners read nothing from such a symbol

// Limits of the symbology and of this encoder.
constexpr int Pdf417MaxCodewords = 928;
constexpr int Pdf417MaxDataCodewords = 926; // descriptor included; leaves room for level 0
constexpr int Pdf417MaxTextBytes = 5420;
constexpr int Pdf417MinColumns = 1;
constexpr int Pdf417MaxColumns = 30;
constexpr int Pdf417MinRows = 3;
constexpr int Pdf417MaxRows = 90;

struct Pdf417Symbol
{
    unsigned char* m_pBits; // out: bit matrix from malloc, one row per symbol row, 1 = bar;
                            // the owner frees it; left untouched when encoding fails
    int m_nBitsLen;         // out: bytes in m_pBits (rows x bytes per row)
    int m_nBitColumns;      // out: modules per row, 17 x columns + 69
    int m_nRows;            // in: wanted rows; out: rows used (3..90)
    int m_nColumns;         // in: wanted data columns; out: columns used (1..30)
    int m_codewords[928];   // descriptor, data, padding, then error correction
    int m_nCodewords;       // in (raw mode): codewords given; out: columns x rows
    int m_nErrorLevel;      // in (P417_LEVEL_GIVEN): wanted level; out: level used, 0..8
    const char* m_pszText;  // in: the text as 8-bit bytes; not owned by the encoder
    int m_nTextLen;         // in: text bytes; negative: zero-terminated, measure it
    int m_nOptions;         // in: P417_... option bits
    float m_fAspectRatio;   // in: wanted height / width, for the aspect rule only
    float m_fRowHeight;     // in: row height in module widths, for the aspect rule only
    int m_nError;           // out: P417_OK, P417_TOO_BIG or P417_BAD_CODEWORDS
};

// Encodes the text (or, with P417_RAW_CODEWORDS, the given codewords) into a symbol. Sets
// m_nError; allocates m_pBits only when it succeeds.
void EncodePdf417(Pdf417Symbol& symbol);
