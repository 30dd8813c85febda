// The barcode figure: the PDF417 symbol the placement preview draws.
#include "barcode/Barcode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Barcode, TextBuildsTheFourColumnSixRowSymbolInverted)
{
    const CBarcode figure("Quillon 0.1");
    ASSERT_TRUE(figure.HasMatrix());
    const Pdf417Symbol& s = figure.m_symbol;
    EXPECT_EQ(s.m_nError, P417_OK);
    EXPECT_EQ(s.m_nColumns, 4);
    EXPECT_EQ(s.m_nRows, 6);
    EXPECT_EQ(s.m_nBitColumns, 137);
    EXPECT_EQ(s.m_nBitsLen, 6 * 18);
    EXPECT_EQ(s.m_nOptions, P417_KEEP_GRID | P417_INVERT);
    EXPECT_EQ(figure.m_strText, "Quillon 0.1");
    // Inverted: the start pattern's first bar is a 0 bit, the spare bits after the stop
    // pattern are 1.
    EXPECT_EQ(s.m_pBits[0] & 0x80, 0);
    EXPECT_EQ(s.m_pBits[17] & 0x7F, 0x7F);
    // The symbol reads its text from the figure's own zero-terminated buffer.
    ASSERT_NE(s.m_pszText, nullptr);
    EXPECT_STREQ(s.m_pszText, "Quillon 0.1");
}

TEST(Barcode, NoSymbolForAnEmptyOrOverlongText)
{
    const CBarcode none;
    const CBarcode empty("");
    for (const CBarcode* figure : {&none, &empty}) {
        EXPECT_FALSE(figure->HasMatrix());
        EXPECT_EQ(figure->m_symbol.m_nBitsLen, 0);
        EXPECT_EQ(figure->m_symbol.m_pszText, nullptr);
        EXPECT_EQ(figure->m_symbol.m_nTextLen, -1);
        EXPECT_EQ(figure->m_symbol.m_nError, P417_OK);
    }

    // 999 bytes fit the figure's buffer; one more would have to be cut, so it is refused
    // rather than encoded as a different text.
    const CBarcode longest(std::string(kBarcodeTextMax, 'q'));
    EXPECT_TRUE(longest.HasMatrix());
    const CBarcode tooLong(std::string(kBarcodeTextMax + 1, 'q'));
    EXPECT_FALSE(tooLong.HasMatrix());
    EXPECT_EQ(tooLong.m_symbol.m_nBitsLen, 0);
    EXPECT_EQ(tooLong.m_symbol.m_nError, P417_TOO_BIG);
}

TEST(Barcode, TakingASymbolOverReleasesTheOldOneAndKeepsTheTextValid)
{
    CBarcode kept("first text");
    ASSERT_TRUE(kept.HasMatrix());
    const unsigned char* oldBits = kept.m_symbol.m_pBits;
    {
        CBarcode fresh("second, a somewhat longer text");
        const unsigned char* freshBits = fresh.m_symbol.m_pBits;
        kept.TakeSymbol(fresh);
        EXPECT_EQ(kept.m_symbol.m_pBits, freshBits);
        EXPECT_NE(kept.m_symbol.m_pBits, oldBits);
        EXPECT_FALSE(fresh.HasMatrix());
        EXPECT_EQ(fresh.m_symbol.m_pszText, nullptr);
    } // the source is gone; what was taken over must not go with it
    EXPECT_EQ(kept.m_strText, "second, a somewhat longer text");
    EXPECT_STREQ(kept.m_symbol.m_pszText, "second, a somewhat longer text");
    EXPECT_EQ(kept.m_symbol.m_nColumns, 4);

    // A failed encoding taken over leaves no matrix.
    CBarcode failed(std::string(kBarcodeTextMax + 1, 'x'));
    kept.TakeSymbol(failed);
    EXPECT_FALSE(kept.HasMatrix());
    EXPECT_EQ(kept.m_symbol.m_nBitsLen, 0);
}

TEST(Barcode, DrawFillsItsRectangleInItsColour)
{
    Bitmap bitmap(16, 8, 1);
    std::memset(bitmap.Bits(), 0xFF, bitmap.SizeInBytes());
    DeviceContext dc(&bitmap);
    CBarcode figure;
    figure.m_x1 = 2, figure.m_y1 = 1, figure.m_x2 = 7, figure.m_y2 = 4;
    figure.Draw(dc);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(bitmap.GetPixelColor(x, y) == RGB(0, 0, 0),
                      x >= 2 && x < 7 && y >= 1 && y < 4)
                << x << ", " << y;
}
