/*
 * Round-trips encoded symbols through a reader: each text is encoded, read back through
 * Pdf417Result::Read, and must come back byte for byte with found set. The texts cover the text
 * sub-modes, numeric runs, byte shifts and latches, zero bytes, and long mixed or pseudo-random
 * input built by the helpers here. Further tests check that the figure's 4 x 6 grid grows with
 * longer texts, that a full 928-codeword symbol reads, and that a symbol drawn by hand into a
 * QImage at preview scale is read by ZXing.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/pdf417/Pdf417Support.h"

namespace {

// Every character from space to tilde, 95 in all.
std::string AllPrintable()
{
    std::string s;
    for (int c = 0x20; c <= 0x7E; ++c) s += static_cast<char>(c);
    return s;
}

// All 256 byte values in order, zero included.
std::string AllBytes()
{
    std::string s;
    for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
    return s;
}

// A long mixed text: words, numbers, punctuation runs, line breaks and Latin-1 letters.
std::string LongMixedText(size_t length)
{
    const char* pieces[] = {"Quillon e-paper panel ",
                            "320 x 240; ",
                            "ID 000123456789012345 ",
                            "caf\xe9 ",
                            "(see: [note] {a|b})\r\n",
                            "MIXED case Text\t",
                            "#42 ",
                            "\x01\x02\x03\x04\x05\x06\x07 ",
                            "~!@ ",
                            "x=y^2+1 "};
    std::string s;
    // Indexing by i x 7 mod 10 visits all ten pieces in a shuffled order (0, 7, 4, 1, 8, ...),
    // because 7 and 10 share no factor; the text is then cut to exactly length, possibly inside a
    // piece.
    for (size_t i = 0; s.size() < length; ++i) s += pieces[(i * 7) % std::size(pieces)];
    s.resize(length);
    return s;
}

std::string Binary(size_t length)
{
    std::string s;
    unsigned x = 12345;
    while (s.size() < length) {
        // A linear congruential step from a fixed seed, so each run builds the same bytes; bits 16
        // to 23 of each state become one byte.
        x = x * 1103515245u + 12345u;
        s += static_cast<char>(x >> 16);
    }
    return s;
}

struct ReadCase
{
    const char* name;
    std::string text;
};

std::vector<ReadCase> Texts()
{
    return {
        {"upper case", "ABC"},
        {"lower case", "abc"},
        {"sentence", "Hello, World!"},
        {"every printable character", AllPrintable()},
        {"upper shift and latch in lower", "abCdeFGHij KLm"},
        {"mixed to lower and upper", "1a2B3c#D"},
        {"punctuation shifts", "a;b<c>d@e"},
        {"punctuation run", ";<>@[\\]_`~!\"|(){}?'"},
        {"punctuation run then letters", "Total: {x}; [y] <z>? ok"},
        {"line breaks and tabs", "line1\r\nline2\tend\n"},
        {"eight digits", "12345678"},
        {"twelve digits", "123456789012"},
        {"thirteen digits", "1234567890123"},
        {"digits inside text", "AB12345678CD"},
        {"long digit run inside text", "Order 12345678901234567890 shipped"},
        {"hundred digits", std::string(100, '9')},
        {"lone high byte in text", "caf\xe9 au lait"},
        {"byte after an odd count in upper case", "A\x80"
                                                  "BC"},
        {"byte after an odd count in lower case", "Helo\xe9 World"},
        {"byte after an odd count in punctuation", "AB;<>\x80"},
        {"byte in punctuation", "AB;<>.\x80x"},
        {"short bytes with short text", "A\x80"
                                        "B"},
        {"six bytes", "\x80\x81\x82\x83\x84\x85"},
        {"seven bytes", "\x80\x81\x82\x83\x84\x85\x86"},
        {"twelve bytes", "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB"},
        {"thirteen bytes", std::string(13, '\xFF')},
        {"every byte value", AllBytes()},
        {"zero bytes", std::string("a\0b\0\0c", 6)},
        {"long mixed text", LongMixedText(1200)},
        {"binary", Binary(900)},
    };
}

// What the encoder writes, a real reader reads back, with the figure's settings (which grow
// the 4 x 6 grid as needed) and with the aspect rule.
TEST(Pdf417Reader, ReadsBackWhatWasEncoded)
{
    // The first set is the figure's setting and 0 selects the aspect rule; each text is read back
    // under both.
    const int optionSets[] = {P417_KEEP_GRID | P417_INVERT, 0};
    for (const ReadCase& c : Texts()) {
        for (int options : optionSets) {
            Pdf417Result result(Pdf417Request(c.text, options));
            ASSERT_EQ(result.symbol.m_nError, P417_OK) << c.name;
            const ReadResult read = result.Read();
            // read.error carries the reader's explanation when nothing is found.
            EXPECT_TRUE(read.found) << c.name << " (options " << options << "): " << read.error;
            EXPECT_EQ(read.bytes, c.text) << c.name << " (options " << options << ")";
        }
    }
}

// Texts that overflow the figure's 4 x 6 grid keep 4 columns while 90 rows hold them, then
// grow columns; each size still reads back.
TEST(Pdf417Reader, FigureGridOverflowsAndStillReads)
{
    struct Overflow
    {
        size_t length;
        int columns;
    };
    // Each length with the column count expected: up to 300 characters fit 4 columns within 90
    // rows, while 600 need 6 and 999 need 9.
    const Overflow cases[] = {{30, 4}, {100, 4}, {300, 4}, {600, 6}, {999, 9}};
    for (const Overflow& c : cases) {
        const std::string text = LongMixedText(c.length);
        Pdf417Result result(Pdf417Request(text, P417_KEEP_GRID | P417_INVERT));
        const Pdf417Symbol& s = result.symbol;
        ASSERT_EQ(s.m_nError, P417_OK) << c.length;
        EXPECT_EQ(s.m_nColumns, c.columns) << c.length;
        // The symbol must hold the data end from the descriptor plus 2 << level error-correction
        // codewords, 16 at level 3.
        EXPECT_GE(s.m_nCodewords, s.m_codewords[0] + (2 << s.m_nErrorLevel)) << c.length;
        const ReadResult read = result.Read();
        EXPECT_TRUE(read.found) << c.length << ": " << read.error;
        EXPECT_EQ(read.bytes, text) << c.length;
    }
}

TEST(Pdf417Reader, LargestSymbolReads)
{
    const std::string text = LongMixedText(1000);
    // 30 x 90 is more than 928 codewords, so the kept grid is cut down; the check below expects
    // the full 928.
    Pdf417Result result(Pdf417Request(text, P417_KEEP_GRID | P417_LEVEL_GIVEN, 30, 90));
    ASSERT_EQ(result.symbol.m_nError, P417_OK);
    EXPECT_EQ(result.symbol.m_nCodewords, 928);
    const ReadResult read = result.Read();
    EXPECT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.bytes, text);
}

// The figure's symbol as the preview shows it: 2 pixels a module, 8 pixels a row, drawn from
// the inverted matrix (bit 1 white) into a picture with a white margin.
TEST(Pdf417Reader, PreviewScaleReads)
{
    const std::string text = "Shelf B-12: caf\xe9 beans, lot 4471";
    Pdf417Result result(Pdf417Request(text, P417_KEEP_GRID | P417_INVERT));
    const Pdf417Symbol& s = result.symbol;
    ASSERT_EQ(s.m_nError, P417_OK);
    const int margin = 20;
    // Two pixels per module and eight per row, with the margin added on both sides of each axis.
    QImage picture(2 * s.m_nBitColumns + 2 * margin, 8 * s.m_nRows + 2 * margin,
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int r = 0; r < s.m_nRows; ++r) {
        for (int m = 0; m < s.m_nBitColumns; ++m) {
            // Row r starts at r x BytesPerRow bytes, and module m is bit 7 - m % 8 of byte m / 8,
            // most significant bit first; with INVERT a 1 means white, so only 0 bits are painted.
            const bool white = (s.m_pBits[r * result.BytesPerRow() + m / 8] >> (7 - m % 8)) & 1;
            if (white) continue;
            // Each black module becomes a 2 x 8 pixel block.
            for (int y = 0; y < 8; ++y) {
                picture.setPixel(margin + 2 * m, margin + 8 * r + y, qRgb(0, 0, 0));
                picture.setPixel(margin + 2 * m + 1, margin + 8 * r + y, qRgb(0, 0, 0));
            }
        }
    }
    // ZXing reads this picture directly, so the reader sees exactly the pixels drawn here rather
    // than Pdf417Result's own rendering.
    const ReadResult read = ReadWithZxing(picture, ZXing::BarcodeFormat::PDF417);
    EXPECT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.bytes, text);
}

} // namespace
