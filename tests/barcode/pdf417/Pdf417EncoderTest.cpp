/*
 * Checks how EncodePdf417 handles inputs at its edges: texts too big for 926 data codewords, the
 * largest that still fit, a length of -1 meaning a zero-terminated text, raw codewords that are
 * invalid or valid, and an empty or missing text. Failing cases preset the output fields through
 * WithEarlierOutput, and ExpectOutputKept confirms the failed call left them as they were.
 * Successful cases go through Pdf417Result, and some read the symbol back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcode/pdf417/Pdf417Support.h"

namespace {

// The tests compare only this buffer's address, as a marker that m_pBits still holds the earlier
// output.
unsigned char g_previousBits[4];

// A request whose output fields hold earlier values, to see that failures keep them.
Pdf417Symbol WithEarlierOutput(Pdf417Symbol symbol)
{
    symbol.m_pBits = g_previousBits;
    symbol.m_nBitsLen = 4;
    symbol.m_nBitColumns = 32;
    return symbol;
}

void ExpectOutputKept(const Pdf417Symbol& symbol, const char* name)
{
    EXPECT_EQ(symbol.m_pBits, g_previousBits) << name;
    EXPECT_EQ(symbol.m_nBitsLen, 4) << name;
    EXPECT_EQ(symbol.m_nBitColumns, 32) << name;
}

TEST(Pdf417Encoder, TooBigTextsAreRefused)
{
    struct TooBig
    {
        const char* name;
        std::string text;
    };
    // 1851 capitals need 926 text codewords, and 2715 digits and 1111 bytes likewise pass the
    // limit; the last case fits while in text but not once the switch to bytes adds codewords.
    const TooBig cases[] = {
        {"more than 5420 bytes", std::string(5421, 'A')},
        {"text over 926 codewords", std::string(1851, 'A')},
        {"numeric over 926 codewords", std::string(2715, '7')},
        {"bytes over 926 codewords", std::string(1111, '\x80')},
        {"fits, then a latch and more do not", std::string(1840, 'a') + std::string(20, '\x80')},
    };
    for (const TooBig& c : cases) {
        Pdf417Symbol symbol = WithEarlierOutput(Pdf417Request(c.text));
        EncodePdf417(symbol);
        EXPECT_EQ(symbol.m_nError, P417_TOO_BIG) << c.name;
        ExpectOutputKept(symbol, c.name);
        // The grid fields must also stay at the 4 x 6 they held before the refused call.
        EXPECT_EQ(symbol.m_nColumns, 4) << c.name;
        EXPECT_EQ(symbol.m_nRows, 6) << c.name;
    }
}

TEST(Pdf417Encoder, LargestTextsStillFit)
{
    // 926 data codewords each: the descriptor, a latch where there is one, and the rest.
    const std::string cases[] = {std::string(1849, 'A'), std::string(2708, '7'),
                                 std::string(1108, '\x80')};
    for (const std::string& text : cases) {
        Pdf417Result result(Pdf417Request(text));
        EXPECT_EQ(result.symbol.m_nError, P417_OK) << text.size();
        // 928 codewords at level 0, whose error correction is 2 << 0 = 2 codewords, leave 926 for
        // the data, the most one symbol holds.
        EXPECT_EQ(result.symbol.m_nCodewords, 928) << text.size();
        EXPECT_EQ(result.symbol.m_nErrorLevel, 0) << text.size();
    }
}

TEST(Pdf417Encoder, MeasuresAZeroTerminatedText)
{
    Pdf417Symbol request = Pdf417Request("");
    // The embedded zero ends the measured text, so only "Zero" is encoded and m_nTextLen is
    // written back as 4.
    request.m_pszText = "Zero\0ignored";
    request.m_nTextLen = -1;
    Pdf417Result result(request);
    EXPECT_EQ(result.symbol.m_nTextLen, 4);
    EXPECT_EQ(result.Read().bytes, "Zero");
}

TEST(Pdf417Encoder, BadRawCodewordsChangeNothing)
{
    struct Bad
    {
        const char* name;
        int count;
        int descriptor;
        int badIndex; // -1: none
        int badValue;
    };
    // Each case breaks one rule for raw input: the count must lie in 1..926 and equal the
    // descriptor in m_codewords[0], and each value must lie in 0..928.
    const Bad cases[] = {
        {"no codewords", 0, 0, -1, 0},
        {"more than 926", 927, 927, -1, 0},
        {"count differs from the descriptor", 5, 4, -1, 0},
        {"negative count", -3, -3, -1, 0},
        {"value above 928", 5, 5, 3, 929},
        {"negative value", 5, 5, 4, -1},
    };
    for (const Bad& c : cases) {
        Pdf417Symbol symbol =
            WithEarlierOutput(Pdf417Request("", P417_RAW_CODEWORDS | P417_KEEP_GRID));
        symbol.m_nCodewords = c.count;
        symbol.m_codewords[0] = c.descriptor;
        // Indices 1..7 get valid values, so only the planted bad value or count can cause the
        // refusal.
        for (int i = 1; i < 8; ++i) symbol.m_codewords[i] = 100 + i;
        if (c.badIndex >= 0) symbol.m_codewords[c.badIndex] = c.badValue;
        Pdf417Symbol before = symbol;
        EncodePdf417(symbol);
        EXPECT_EQ(symbol.m_nError, P417_BAD_CODEWORDS) << c.name;
        // With the error field restored, a byte-wise compare of the whole struct shows the call
        // changed no other field, codewords and output included.
        symbol.m_nError = before.m_nError;
        EXPECT_EQ(std::memcmp(&symbol, &before, sizeof symbol), 0) << c.name;
    }
}

TEST(Pdf417Encoder, RawCodewordsAreEncodedAsGiven)
{
    // Text compaction of "Raw": R = 17, a lower-case latch (27), a = 0, w = 22.
    Pdf417Symbol request = Pdf417Request("", P417_RAW_CODEWORDS | P417_KEEP_GRID);
    // The first value is the descriptor, three codewords counting itself.
    const int given[] = {3, 17 * 30 + 27, 0 * 30 + 22};
    std::memcpy(request.m_codewords, given, sizeof given);
    request.m_nCodewords = 3;
    Pdf417Result result(request);
    ASSERT_EQ(result.symbol.m_nError, P417_OK);
    EXPECT_EQ(result.symbol.m_codewords[1], given[1]);
    // Reading "Raw" back shows the given codewords were placed unchanged.
    EXPECT_EQ(result.Read().bytes, "Raw");
}

// A symbol of an empty (or missing) text would carry only its length descriptor, which
// readers do not return: it is refused like a text that cannot be encoded.
TEST(Pdf417Encoder, EmptyTextIsRefused)
{
    for (bool missing : {false, true}) {
        Pdf417Symbol symbol = WithEarlierOutput(Pdf417Request(""));
        symbol.m_nTextLen = -1;
        // Both an empty string measured through -1 and a null pointer must end with P417_NO_DATA
        // and m_nTextLen set to 0.
        if (missing) symbol.m_pszText = nullptr;
        EncodePdf417(symbol);
        EXPECT_EQ(symbol.m_nError, P417_NO_DATA) << missing;
        EXPECT_EQ(symbol.m_nTextLen, 0) << missing;
        ExpectOutputKept(symbol, missing ? "missing" : "empty");
    }
}

} // namespace
