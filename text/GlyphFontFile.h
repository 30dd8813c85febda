#pragma once
// Glyph font files (".qgf"): the board's 95 glyph records kept on disk, so that a screen
// keeps its font and a font made once can be written to any board again.
//
//   offset     size  content
//   0          8     magic "QUILLGLF"
//   8          2     version, 1
//   10         2     glyph count, 95 (the characters 32 to 126)
//   12         2     record size, 96
//   14         2     name length N, at most 255
//   16         N     name, UTF-8 (what the glyphs were made from, e.g. "DejaVu Sans 22 px")
//   16 + N     9120  the 95 records in character order, each as the board stores it
//                    (barcode/GlyphRecord.h): width, height, adjustment, a zero byte,
//                    23 row words
//   9136 + N   4     CRC-32 (as zlib computes it) of every byte before it
//
// Numbers are unsigned little-endian. The file is exactly 9140 + N bytes. A file that is
// shorter or longer, has another magic, version, count or record size, a checksum that does
// not match, or a record wider than 32 pixels or higher than 23 rows is refused whole, with a
// message that says which.
#include "board/BoardExchanges.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr char kGlyphFontMagic[8] = {'Q', 'U', 'I', 'L', 'L', 'G', 'L', 'F'};
constexpr int kGlyphFontVersion = 1;
constexpr std::size_t kGlyphFontHeaderBytes = 16;
constexpr std::size_t kGlyphFontMaxName = 255;
constexpr std::size_t kGlyphFontRecordBytes = std::size_t(kFontGlyphCount) * kGlyphBytes;
constexpr std::size_t kGlyphFontMaxBytes =
    kGlyphFontHeaderBytes + kGlyphFontMaxName + kGlyphFontRecordBytes + 4;
constexpr const char* kGlyphFontExtension = "qgf";

struct GlyphFontFile
{
    std::string name;
    FontGlyphs glyphs{};
};

struct GlyphFontRead
{
    bool ok = false;
    std::string message; // why the file was refused
    GlyphFontFile font;
};

// The file's bytes; a name longer than 255 bytes is cut (between UTF-8 characters).
std::vector<std::uint8_t> EncodeGlyphFontFile(const GlyphFontFile& font);
// Reads a file's bytes; the message does not name the file.
GlyphFontRead DecodeGlyphFontFile(std::span<const std::uint8_t> bytes);

// Reads the file at path; messages name it.
GlyphFontRead LoadGlyphFontFile(const std::string& path);
// Writes the file at path atomically; empty on success, else why it failed.
std::string SaveGlyphFontFile(const std::string& path, const GlyphFontFile& font);

// CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320).
std::uint32_t GlyphFontCrc32(std::span<const std::uint8_t> bytes);
