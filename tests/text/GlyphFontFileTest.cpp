/*
 * Tests the glyph font file format: writing to disk and loading back, its byte layout and
 * checksum, the cutting of long names, and each refusal of a damaged or foreign file with its
 * exact message. Sample names a font that holds the built-in glyphs. Each damage case changes a
 * fresh copy of its encoding. Reseal rewrites the trailing checksum, so that checks made after the
 * checksum are reached.
 */
#include "text/GlyphFontFile.h"
#include "text/BoardFont.h"

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

GlyphFontFile Sample()
{
    return {"DejaVu Sans 22 px bold", BuiltInBoardFont().glyphs};
}

// Rewrites the checksum after a change, so that a check behind it is reached.
void Reseal(std::vector<std::uint8_t>& bytes)
{
    // The last 4 bytes hold the CRC-32 of everything before them, written low byte first.
    const std::size_t at = bytes.size() - 4;
    const std::uint32_t crc = GlyphFontCrc32(std::span(bytes).first(at));
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

} // namespace

TEST(GlyphFontFile, SavedFontLoadsBackWhole)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("font.qgf").toStdString();
    const GlyphFontFile font = Sample();
    ASSERT_EQ(SaveGlyphFontFile(path, font), "");
    const GlyphFontRead read = LoadGlyphFontFile(path);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.font.name, font.name);
    EXPECT_EQ(read.font.glyphs, font.glyphs);

    const std::vector<std::uint8_t> bytes = EncodeGlyphFontFile(font);
    // 95 glyphs of 96 bytes make 9120 bytes. The other 20 are the 16-byte header and the 4-byte
    // checksum. With this 22-byte name the file is 9162 bytes, the size the damage messages quote.
    EXPECT_EQ(bytes.size(), 9140 + font.name.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "QUILLGLF");
    // The checksum is zlib's CRC-32.
    const std::uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // 0xCBF43926 is the standard CRC-32 check value of the ASCII digits 1 to 9.
    EXPECT_EQ(GlyphFontCrc32(check), 0xCBF43926u);

    // A name too long for the file is cut between characters.
    GlyphFontFile longName = font;
    // 254 ASCII bytes plus two 2-byte é make 258 bytes. Both é are dropped rather than one being
    // split, which leaves 254 a's.
    longName.name = std::string(254, 'a') + "\xC3\xA9\xC3\xA9";
    const GlyphFontRead cut = DecodeGlyphFontFile(EncodeGlyphFontFile(longName));
    ASSERT_TRUE(cut.ok);
    EXPECT_EQ(cut.font.name, std::string(254, 'a'));
}

TEST(GlyphFontFile, DamagedFilesAreRefusedWithTheReason)
{
    const std::vector<std::uint8_t> good = EncodeGlyphFontFile(Sample());
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::string message;
    };
    // Offsets follow the layout: the magic at 0 to 7, the version at 8, the glyph count at 10, the
    // name length at 14 and 15, the name from 16 and the glyphs from 16 + 22. Only the last two
    // cases reseal, so a flipped bit inside the glyphs fails on the checksum.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); },
         "not a glyph font file (it does not start with QUILLGLF)"},
        {"other magic", [](auto& b) { b[0] = 'X'; },
         "not a glyph font file (it does not start with QUILLGLF)"},
        {"header cut", [](auto& b) { b.resize(12); },
         "damaged: it ends within its header (12 bytes)"},
        {"version 2", [](auto& b) { b[8] = 2; },
         "a glyph font file of version 2, which this program does not read (it reads version 1)"},
        {"count", [](auto& b) { b[10] = 94; },
         "damaged: it holds 94 glyphs of 96 bytes, not 95 of 96"},
        {"cut short", [](auto& b) { b.resize(b.size() - 100); },
         "damaged: 9062 bytes where 9162 belong"},
        {"a byte more", [](auto& b) { b.push_back(0); }, "damaged: 9163 bytes where 9162 belong"},
        {"name too long",
         [](auto& b) {
             b[14] = 0;
             b[15] = 1;
         },
         "damaged: its name is too long"},
        {"a bit flipped", [](auto& b) { b[16 + 22 + 500] ^= 0x10; },
         "damaged: its checksum does not match its content"},
        {"glyph too wide",
         [](auto& b) {
             // Entry 33 is 'A' (65 - 32), and its byte 0 is the width. The sealed file then fails
             // on the cell check rather than on the checksum.
             b[16 + 22 + 33 * 96] = 40; // 'A'
             Reseal(b);
         },
         "damaged: the glyph of 'A' is 40 x 17 pixels, more than the 32 x 23 cell"},
        {"glyph too high",
         [](auto& b) {
             // Byte 1 of a record is its height; entry 0 is space.
             b[16 + 22 + 1] = 24; // space
             Reseal(b);
         },
         "damaged: the glyph of space is 8 x 24 pixels, more than the 32 x 23 cell"},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so no case sees another's change.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        const GlyphFontRead read = DecodeGlyphFontFile(bytes);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_EQ(read.message, c.message) << c.what;
    }
}

TEST(GlyphFontFile, LoadingNamesTheFile)
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("none.qgf").toStdString();
    // Load messages name the path they were given.
    EXPECT_EQ(LoadGlyphFontFile(missing).message, "no such file: " + missing);

    const std::string big = dir.filePath("big.qgf").toStdString();
    // A file of 20000 bytes is refused as larger than any glyph font file.
    std::ofstream(big, std::ios::binary) << std::string(20000, 'x');
    EXPECT_EQ(LoadGlyphFontFile(big).message,
              big + " is not a glyph font file: 20000 bytes, more than any holds");

    const std::string other = dir.filePath("picture.qgf").toStdString();
    std::ofstream(other, std::ios::binary) << "\x89PNG....";
    EXPECT_EQ(LoadGlyphFontFile(other).message,
              other + " is not a glyph font file (it does not start with QUILLGLF)");

    // Saving into a folder that does not exist returns a non-empty message.
    EXPECT_NE(SaveGlyphFontFile(dir.filePath("no/such/folder/x.qgf").toStdString(), Sample()), "");
}
