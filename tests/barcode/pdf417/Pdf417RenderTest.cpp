#include <gtest/gtest.h>

#include "barcode/pdf417/Pdf417Patterns.h"
#include "barcode/pdf417/Pdf417Support.h"

namespace {

// The codeword value whose pattern in the row's cluster is the given one, or -1.
int CodewordOf(unsigned pattern, int row)
{
    for (int v = 0; v < 929; ++v) {
        if (Pdf417Patterns[row % 3][v] == pattern) return v;
    }
    return -1;
}

TEST(Pdf417Render, RowLayoutOfTheFigureSymbol)
{
    Pdf417Result result(Pdf417Request("ABC", P417_KEEP_GRID));
    const Pdf417Symbol& s = result.symbol;
    ASSERT_EQ(s.m_nError, P417_OK);
    ASSERT_EQ(s.m_nColumns, 4);
    ASSERT_EQ(s.m_nRows, 6);
    ASSERT_EQ(s.m_nErrorLevel, 3);
    EXPECT_EQ(s.m_nBitColumns, 137);
    EXPECT_EQ(s.m_nBitsLen, 6 * 18);

    // Row indicators for 6 rows, 4 columns, level 3.
    const int left[6] = {1, 11, 3, 31, 41, 33};
    const int right[6] = {3, 1, 11, 33, 31, 41};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(result.Modules(r, 0, 17), 0x1FEA8u) << "start, row " << r;
        EXPECT_EQ(CodewordOf(result.Modules(r, 17, 17), r), left[r]) << "row " << r;
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(CodewordOf(result.Modules(r, 34 + 17 * c, 17), r), s.m_codewords[r * 4 + c])
                << "row " << r << ", column " << c;
        }
        EXPECT_EQ(CodewordOf(result.Modules(r, 102, 17), r), right[r]) << "row " << r;
        EXPECT_EQ(result.Modules(r, 119, 18), 0x3FA29u) << "stop, row " << r;
        // The spare bits after the stop pattern are spaces.
        EXPECT_EQ(s.m_pBits[r * 18 + 17], 0x80) << "row " << r;
    }
}

TEST(Pdf417Render, InvertComplementsEveryByte)
{
    Pdf417Result plain(Pdf417Request("Invert me", P417_KEEP_GRID));
    Pdf417Result inverted(Pdf417Request("Invert me", P417_KEEP_GRID | P417_INVERT));
    ASSERT_EQ(plain.symbol.m_nBitsLen, inverted.symbol.m_nBitsLen);
    for (int i = 0; i < plain.symbol.m_nBitsLen; ++i) {
        ASSERT_EQ(inverted.symbol.m_pBits[i], static_cast<unsigned char>(~plain.symbol.m_pBits[i]))
            << "byte " << i;
    }
    // A 4-column row is 137 modules in 18 bytes: the last byte holds the stop pattern's
    // final bar and then seven spare bits, all 1 once inverted.
    for (int r = 0; r < inverted.symbol.m_nRows; ++r)
        EXPECT_EQ(inverted.symbol.m_pBits[r * 18 + 17], 0x7F) << "row " << r;
}

TEST(Pdf417Render, RowIndicatorsBeyondThreeRowGroups)
{
    // 30 columns, 90 rows, level 8: the largest indicator values.
    Pdf417Symbol request = Pdf417Request("X", P417_KEEP_GRID | P417_LEVEL_GIVEN, 30, 90);
    request.m_nErrorLevel = 8;
    Pdf417Result result(request);
    const Pdf417Symbol& s = result.symbol;
    ASSERT_EQ(s.m_nError, P417_OK);
    ASSERT_EQ(s.m_nColumns, 29); // 30 x 90 is over 928 codewords: 29 x 32
    ASSERT_EQ(s.m_nRows, 32);
    ASSERT_EQ(s.m_nErrorLevel, 8);
    EXPECT_EQ(s.m_nBitColumns, 17 * 29 + 69);
    const int last = 31; // r mod 3 = 1, q = 30 x 10
    EXPECT_EQ(CodewordOf(result.Modules(last, 17, 17), last), 300 + 8 * 3 + 31 % 3);
    EXPECT_EQ(CodewordOf(result.Modules(last, 34 + 17 * 29, 17), last), 300 + 31 / 3);
}

} // namespace
