#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "barcode/pdf417/Pdf417Symbol.h"
#include "support/BarcodeReader.h"

// A request as the barcode figure makes it, or with other options. The text must outlive
// the request (a literal or a named string).
inline Pdf417Symbol Pdf417Request(std::string_view text, int options = P417_KEEP_GRID,
                                  int columns = 4, int rows = 6)
{
    Pdf417Symbol symbol{};
    symbol.m_pszText = text.data();
    symbol.m_nTextLen = static_cast<int>(text.size());
    symbol.m_nOptions = options;
    symbol.m_nColumns = columns;
    symbol.m_nRows = rows;
    symbol.m_fAspectRatio = 0.5f;
    symbol.m_fRowHeight = 3.0f;
    return symbol;
}

// Owns the matrix of an encoded symbol for the length of a test.
struct Pdf417Result
{
    Pdf417Symbol symbol;
    explicit Pdf417Result(const Pdf417Symbol& request) : symbol(request) { EncodePdf417(symbol); }
    ~Pdf417Result() { std::free(symbol.m_pBits); }
    Pdf417Result(const Pdf417Result&) = delete;
    Pdf417Result& operator=(const Pdf417Result&) = delete;

    int BytesPerRow() const { return (symbol.m_nBitColumns - 1) / 8 + 1; }
    // Module m of row r, true for a bar (before any inversion).
    bool Bar(int r, int m) const
    {
        const int bit = (symbol.m_pBits[r * BytesPerRow() + m / 8] >> (7 - m % 8)) & 1;
        return bit == ((symbol.m_nOptions & P417_INVERT) ? 0 : 1);
    }
    // The 17 or more modules of row r from module start, most significant first.
    unsigned Modules(int r, int start, int count) const
    {
        unsigned value = 0;
        for (int m = start; m < start + count; ++m) value = value << 1 | (Bar(r, m) ? 1u : 0u);
        return value;
    }
    ReadResult Read() const
    {
        ModuleRows rows;
        rows.bits = symbol.m_pBits;
        rows.bytesPerRow = BytesPerRow();
        rows.modules = symbol.m_nBitColumns;
        rows.rows = symbol.m_nRows;
        rows.darkBit = (symbol.m_nOptions & P417_INVERT) ? 0 : 1;
        // Two pixels a module and rows three modules high, as printed symbols usually are.
        return ReadWithZxing(RenderModules(rows, 2, 6, 4), ZXing::BarcodeFormat::PDF417);
    }
};
