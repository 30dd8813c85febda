#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "barcode/pdf417/Pdf417ErrorCorrection.h"
#include "barcode/pdf417/Pdf417Support.h"

namespace {

// A raw request of dataCount codewords (descriptor included), so that the sizing rules see
// exactly the count a test wants.
Pdf417Symbol RawRequest(int dataCount, int options, int columns, int rows)
{
    Pdf417Symbol symbol = Pdf417Request("", options | P417_RAW_CODEWORDS, columns, rows);
    symbol.m_nCodewords = dataCount;
    symbol.m_codewords[0] = dataCount;
    for (int i = 1; i < dataCount; ++i) symbol.m_codewords[i] = i % 900;
    return symbol;
}

struct GridCase
{
    const char* name;
    int dataCount;
    int options;
    int columns;
    int rows;
    int level; // wanted level, used with P417_LEVEL_GIVEN
    int expectColumns;
    int expectRows;
    int expectLevel;
};

TEST(Pdf417Layout, ChoosesGridAndLevel)
{
    const int figure = P417_KEEP_GRID | P417_INVERT;
    const GridCase cases[] = {
        // The figure's 4 x 6 grid: 4 data codewords leave room for level 3 (16) and 4 padding.
        {"figure grid, short text", 4, figure, 4, 6, 0, 4, 6, 3},
        {"figure grid, exactly full", 16, figure, 4, 6, 0, 4, 6, 2},
        {"figure grid grows rows", 20, figure, 4, 6, 0, 4, 7, 2},
        {"figure grid grows rows, 83 of them", 300, figure, 4, 6, 0, 4, 83, 4},
        {"figure grid grows columns past 90 rows", 400, figure, 4, 6, 0, 6, 90, 6},
        {"kept grid beyond 928, wide: 29 x 32", 10, P417_KEEP_GRID, 30, 90, 0, 29, 32, 8},
        {"kept grid beyond 928, narrow: 16 x 58", 10, P417_KEEP_GRID, 20, 50, 0, 16, 58, 8},
        {"kept grid too small, rows kept", 50, P417_KEEP_GRID | P417_KEEP_ROWS, 2, 10, 0, 7, 10, 3},
        {"rows rule", 50, P417_KEEP_ROWS, 1, 10, 0, 7, 10, 3},
        {"rows rule past 30 columns, then the square rule", 900, P417_KEEP_ROWS, 1, 3, 0, 29, 32,
         3},
        {"columns rule raises rows to 3", 10, P417_KEEP_COLUMNS, 30, 3, 0, 30, 3, 5},
        {"requests clamped to 1..30 and 3..90", 10, P417_KEEP_COLUMNS, 99, -4, 0, 30, 3, 5},
        {"aspect rule, short", 10, 0, 4, 6, 0, 1, 18, 2},
        {"aspect rule, long", 300, 0, 4, 6, 0, 9, 37, 4},
        {"given level", 4, P417_KEEP_COLUMNS | P417_LEVEL_GIVEN, 4, 6, 8, 6, 90, 8},
        {"given level below 0", 4, P417_KEEP_COLUMNS | P417_LEVEL_GIVEN, 2, 6, -3, 2, 3, 0},
        {"given level above the maximum", 500, P417_KEEP_COLUMNS | P417_LEVEL_GIVEN, 30, 6, 8, 30,
         26, 7},
        {"most data codewords", 926, P417_KEEP_COLUMNS, 30, 6, 0, 29, 32, 0},
    };
    for (const GridCase& c : cases) {
        Pdf417Symbol request = RawRequest(c.dataCount, c.options, c.columns, c.rows);
        request.m_nErrorLevel = c.level;
        Pdf417Result result(request);
        const Pdf417Symbol& s = result.symbol;
        ASSERT_EQ(s.m_nError, P417_OK) << c.name;
        EXPECT_EQ(s.m_nColumns, c.expectColumns) << c.name;
        EXPECT_EQ(s.m_nRows, c.expectRows) << c.name;
        EXPECT_EQ(s.m_nErrorLevel, c.expectLevel) << c.name;
        // Whatever the rules chose, every codeword fits and the padding fills the rest.
        const int grid = s.m_nColumns * s.m_nRows;
        const int dataEnd = grid - (2 << s.m_nErrorLevel);
        EXPECT_EQ(s.m_nCodewords, grid) << c.name;
        EXPECT_EQ(s.m_codewords[0], dataEnd) << c.name;
        EXPECT_GE(dataEnd, c.dataCount) << c.name;
        for (int i = c.dataCount; i < dataEnd; ++i) ASSERT_EQ(s.m_codewords[i], 900) << c.name;
    }
}

TEST(Pdf417Layout, FigureGridForFourDataCodewords)
{
    Pdf417Result result(Pdf417Request("ABCDEF", P417_KEEP_GRID | P417_INVERT));
    const Pdf417Symbol& s = result.symbol;
    ASSERT_EQ(s.m_nError, P417_OK);
    EXPECT_EQ(s.m_nColumns, 4);
    EXPECT_EQ(s.m_nRows, 6);
    EXPECT_EQ(s.m_nErrorLevel, 3);
    EXPECT_EQ(s.m_nCodewords, 24);
    // Descriptor, three text codewords, four padding codewords, sixteen error correction.
    const std::vector<int> data(s.m_codewords, s.m_codewords + 8);
    EXPECT_EQ(data, (std::vector<int>{8, 0 * 30 + 1, 2 * 30 + 3, 4 * 30 + 5, 900, 900, 900, 900}));
}

TEST(Pdf417Layout, AspectRatioIsClampedAndStoredBack)
{
    const float asked[] = {0.0f, -3.0f, 1e9f, 0.5f};
    const float stored[] = {0.001f, 0.001f, 1000.0f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        Pdf417Symbol request = RawRequest(10, 0, 4, 6);
        request.m_fAspectRatio = asked[i];
        Pdf417Result result(request);
        EXPECT_EQ(result.symbol.m_fAspectRatio, stored[i]) << asked[i];
    }
    // A very flat wish gives the widest symbol, a very tall one the narrowest.
    Pdf417Symbol flat = RawRequest(300, 0, 4, 6);
    flat.m_fAspectRatio = 0.001f;
    EXPECT_EQ(Pdf417Result(flat).symbol.m_nColumns, 30);
    Pdf417Symbol tall = RawRequest(300, 0, 4, 6);
    tall.m_fAspectRatio = 1000.0f;
    EXPECT_EQ(Pdf417Result(tall).symbol.m_nColumns, 4); // 90 rows need (332 - 1) / 90 + 1
}

// A row height that is negative, infinite or not a number makes the aspect formula
// meaningless; it must still give a valid symbol, never an undefined conversion.
TEST(Pdf417Layout, UnusableRowHeightStillGivesAValidGrid)
{
    const float heights[] = {-5.0f, NAN, INFINITY, -INFINITY};
    for (float height : heights) {
        Pdf417Symbol request = RawRequest(50, 0, 4, 6);
        request.m_fRowHeight = height;
        Pdf417Result result(request);
        ASSERT_EQ(result.symbol.m_nError, P417_OK) << height;
        EXPECT_GE(result.symbol.m_nColumns, 1) << height;
        EXPECT_LE(result.symbol.m_nColumns, 30) << height;
        EXPECT_GE(result.symbol.m_nColumns * result.symbol.m_nRows, 50 + 16) << height;
    }
}

TEST(Pdf417ErrorCorrection, GeneratorCoefficients)
{
    EXPECT_EQ(std::vector<int>(Pdf417Coefficients(0), Pdf417Coefficients(0) + 2),
              (std::vector<int>{27, 917}));
    EXPECT_EQ(std::vector<int>(Pdf417Coefficients(1), Pdf417Coefficients(1) + 4),
              (std::vector<int>{522, 568, 723, 809}));
    EXPECT_EQ(Pdf417Coefficients(9), Pdf417Coefficients(0));
    EXPECT_EQ(Pdf417Coefficients(-1), Pdf417Coefficients(0));
}

// Data followed by its error correction, read as a polynomial with the first codeword as the
// highest power, vanishes at 3, 9, ..., 3^k: what a decoder checks first.
TEST(Pdf417ErrorCorrection, CodewordsVanishAtTheGeneratorRoots)
{
    std::mt19937 random(929);
    for (int level = 0; level <= 8; ++level) {
        const int k = 2 << level;
        const int dataCount = 1 + static_cast<int>(random() % (928 - k));
        std::vector<int> cw(928);
        for (int i = 0; i < dataCount; ++i) cw[i] = static_cast<int>(random() % 929);
        ComputeErrorCorrection(cw.data(), dataCount, level);
        const int total = dataCount + k;
        for (int i = dataCount; i < total; ++i) ASSERT_LT(cw[i], 929);
        long long root = 1;
        for (int j = 1; j <= k; ++j) {
            root = root * 3 % 929;
            long long value = 0;
            for (int i = 0; i < total; ++i) value = (value * root + cw[i]) % 929;
            ASSERT_EQ(value, 0) << "level " << level << ", root 3^" << j;
        }
    }
}

} // namespace
