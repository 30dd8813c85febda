/*
 * Checks the codewords PDF417 compaction writes for short texts against values worked out by hand
 * from the text, numeric and byte rules, and checks that each compaction stops at 926 data
 * codewords. DataCodewords encodes through Pdf417Result and strips the length descriptor and the
 * trailing 900 padding, so each case compares only what compaction produced. The limit test calls
 * the compaction functions directly, starting at position 1, the slot after the descriptor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/pdf417/Pdf417Compaction.h"
#include "barcode/pdf417/Pdf417Support.h"

namespace {

// The data codewords after the length descriptor, up to the padding.
std::vector<int> DataCodewords(const std::string& text)
{
    Pdf417Result result(Pdf417Request(text, P417_KEEP_COLUMNS, 30, 3));
    EXPECT_EQ(result.symbol.m_nError, P417_OK);
    const int* cw = result.symbol.m_codewords;
    // cw[0] counts the descriptor, the data and the padding, so this slice from index 1 up to
    // cw[0] still ends in 900 padding, which the loop below drops; for "ABC" the two data
    // codewords sit at indices 1 and 2.
    std::vector<int> out(cw + 1, cw + cw[0]);
    while (!out.empty() && out.back() == 900) out.pop_back();
    return out;
}

// One hand-worked case: a name shown on failure, the input bytes, and the data codewords expected
// after the descriptor.
struct CompactionCase
{
    const char* name;
    std::string text;
    std::vector<int> codewords;
};

// Each case is the sub-mode table applied by hand: text values a, b pair into a x 30 + b.
TEST(Pdf417Compaction, WritesTheExpectedCodewords)
{
    // Values used below, as the expected lists show: in upper and lower case letters are 0..25 and
    // space 26; 27 latches lower (a shift to upper from lower), 28 latches mixed, where 28 latches
    // upper, 27 lower and 25 punctuation; digits keep their value in mixed; 29 shifts punctuation,
    // returns from punctuation to upper, or pads an odd count. 913 shifts one byte, 902 latches
    // numeric, 900 returns to text, 924 and 901 latch bytes.
    const CompactionCase cases[] = {
        {"upper case, padded with 29", "ABC", {0 * 30 + 1, 2 * 30 + 29}},
        {"lower case latch", "abc", {27 * 30 + 0, 1 * 30 + 2}},
        {"space in every letter sub-mode", "A b", {0 * 30 + 26, 27 * 30 + 1}},
        {"mixed latch for digits inside text",
         "AB12345678",
         {0 * 30 + 1, 28 * 30 + 1, 2 * 30 + 3, 4 * 30 + 5, 6 * 30 + 7, 8 * 30 + 29}},
        {"upper shift for one capital", "abCd", {27 * 30 + 0, 1 * 30 + 27, 2 * 30 + 3}},
        {"upper latch before three capitals",
         "abCDE",
         {27 * 30 + 0, 1 * 30 + 28, 28 * 30 + 2, 3 * 30 + 4}},
        {"capital then space counts for the latch",
         "abC D",
         {27 * 30 + 0, 1 * 30 + 28, 28 * 30 + 2, 26 * 30 + 3}},
        {"mixed to lower", "1a", {28 * 30 + 1, 27 * 30 + 0}},
        {"mixed to upper", "1A", {28 * 30 + 1, 28 * 30 + 0}},
        {"punctuation shift from upper", "A;B", {0 * 30 + 29, 0 * 30 + 1}},
        {"punctuation shift from lower", "a;b", {27 * 30 + 0, 29 * 30 + 0, 1 * 30 + 29}},
        {"punctuation latch through mixed", "A;<>", {0 * 30 + 28, 25 * 30 + 0, 1 * 30 + 2}},
        {"punctuation latch from mixed", "1;<>", {28 * 30 + 1, 25 * 30 + 0, 1 * 30 + 2}},
        {"punctuation shift from mixed", "1;", {28 * 30 + 1, 29 * 30 + 0}},
        {"punctuation back to upper", "A;<>B", {0 * 30 + 28, 25 * 30 + 0, 1 * 30 + 2, 29 * 30 + 1}},
        {"comma is mixed, not punctuation", "A,B", {0 * 30 + 28, 13 * 30 + 28, 1 * 30 + 29}},
        {"byte shift after an odd count pads with 29",
         std::string("A\x80"
                     "BC"),
         {0 * 30 + 29, 913, 0x80, 1 * 30 + 2}},
        {"byte shift after an even count",
         std::string("AB\x80"
                     "C"),
         {0 * 30 + 1, 913, 0x80, 2 * 30 + 29}},
        {"byte shift leaves punctuation on an odd count",
         std::string("AB;<>\x80"),
         {0 * 30 + 1, 28 * 30 + 25, 0 * 30 + 1, 2 * 30 + 29, 913, 0x80}},
        {"byte shift keeps punctuation on an even count",
         std::string("AB;<>.\x80x"),
         {0 * 30 + 1, 28 * 30 + 25, 0 * 30 + 1, 2 * 30 + 17, 913, 0x80, 29 * 30 + 27,
          23 * 30 + 29}},
        {"eight digits alone: numeric", "12345678", {902, 138, 628, 478}},
        {"thirteen digits: numeric", "1234567890123", {902, 17, 110, 836, 811, 223}},
        {"numeric run inside text", "AB1234567890123", {0 * 30 + 1, 902, 17, 110, 836, 811, 223}},
        {"text after a numeric run latches back",
         "1234567890123AB",
         {902, 17, 110, 836, 811, 223, 900, 0 * 30 + 1}},
        {"six bytes: latch 924",
         std::string("\x80\x81\x82\x83\x84\x85"),
         {924, 215, 318, 502, 193, 33}},
        {"seven bytes: latch 901",
         std::string("\x80\x81\x82\x83\x84\x85\x86"),
         {901, 215, 318, 502, 193, 33, 0x86}},
        {"short bytes", std::string("\x01\x02"), {901, 1, 2}},
    };
    // All cases share one assertion, so the streamed name is what identifies a failing case.
    for (const CompactionCase& c : cases) EXPECT_EQ(DataCodewords(c.text), c.codewords) << c.name;
}

TEST(Pdf417Compaction, NumericGroupsOf44Digits)
{
    // 45 digits: one group of 44 (15 codewords) and one of 1 (1 codeword: 1 followed by it).
    const std::string digits = std::string(44, '9') + "7";
    const std::vector<int> cw = DataCodewords(digits);
    ASSERT_EQ(cw.size(), 1u + 15 + 1);
    EXPECT_EQ(cw[0], 902);
    EXPECT_EQ(cw.back(), 17);
    // 1 followed by 44 nines is 2 x 10^44 - 1; divided by 900^14 that is 874 and a bit.
    EXPECT_EQ(cw[1], 874);
}

// Each compaction refuses to pass 926 data codewords and then writes nothing.
TEST(Pdf417Compaction, RefusesToPass926Codewords)
{
    // compact takes the symbol, the bytes, their length and the position to write at, and advances
    // the position past what it writes.
    struct Limit
    {
        const char* name;
        void (*compact)(Pdf417Symbol&, const unsigned char*, int, int&);
        int fitting; // bytes that fill exactly up to 926 from position 1
        char filler;
    };
    // The inline sums give 925 codewords for each fitting input, so the position ends at 926: text
    // packs two characters a codeword and bytes take five codewords per six bytes.
    const Limit limits[] = {
        {"text", CompactText, 2 * 925, 'A'},
        {"numeric", CompactNumeric, 61 * 44 + 28, '7'}, // 61 x 15 + 28 / 3 + 1 = 925
        {"bytes", CompactBytes, 1110, '\x80'},          // 1110 - 185 = 925
    };
    for (const Limit& l : limits) {
        const std::string fits(static_cast<size_t>(l.fitting), l.filler);
        // One extra byte, or three extra characters for text and numeric (31 leftover digits need
        // 11 codewords instead of 10), carries the output past 926.
        const std::string over = fits + std::string(l.name[0] == 'b' ? 1 : 3, l.filler);
        // Value-initialized so every codeword starts at zero, which the refusal check relies on at
        // index 1.
        Pdf417Symbol symbol{};
        int position = 1;
        l.compact(symbol, reinterpret_cast<const unsigned char*>(fits.data()),
                  static_cast<int>(fits.size()), position);
        EXPECT_EQ(symbol.m_nError, P417_OK) << l.name;
        EXPECT_EQ(position, 926) << l.name;

        Pdf417Symbol refused{};
        position = 1;
        l.compact(refused, reinterpret_cast<const unsigned char*>(over.data()),
                  static_cast<int>(over.size()), position);
        EXPECT_EQ(refused.m_nError, P417_TOO_BIG) << l.name;
        // A refusal leaves the position where it was and writes nothing, so index 1 still holds
        // the zero from initialization.
        EXPECT_EQ(position, 1) << l.name;
        EXPECT_EQ(refused.m_codewords[1], 0) << l.name;
    }
}

} // namespace
