/*
 * Reads and writes the glyph font file. The file holds magic bytes, then four little-endian 16-bit
 * fields (version, glyph count, record size, name length), then the name and the 95 records. A
 * CRC-32 of all of that, stored low byte first, closes it. Encoding builds these bytes; decoding
 * checks them in order and stops at the first problem, which it gives as a message. Loading and
 * saving wrap the two around the file helpers, and saving is atomic.
 */
#include "text/GlyphFontFile.h"

#include "platform/files/AtomicSave.h"
#include "platform/files/FileBytes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Low byte first: 0x0102 is written as 0x02 then 0x01.
void Put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

unsigned Get16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | (unsigned(bytes[at + 1]) << 8);
}

std::string CharacterName(int index)
{
    // Record index 0 is the space and index 33 is 'A'.
    const char c = static_cast<char>(index + 32);
    return c == ' ' ? std::string("space") : "'" + std::string(1, c) + "'";
}

} // namespace

std::uint32_t GlyphFontCrc32(std::span<const std::uint8_t> bytes)
{
    // A table-driven CRC-32, its table built once on the first call; the register starts at all
    // ones and is inverted at the end, so an empty span gives 0.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> EncodeGlyphFontFile(const GlyphFontFile& font)
{
    std::string name = font.name;
    // A name over the limit is cut at the limit, then moved back past any UTF-8 continuation bytes
    // so that no character is split; the lead byte of the split character is dropped as well.
    if (name.size() > kGlyphFontMaxName) {
        std::size_t cut = kGlyphFontMaxName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    std::vector<std::uint8_t> out(std::begin(kGlyphFontMagic), std::end(kGlyphFontMagic));
    Put16(out, kGlyphFontVersion);
    Put16(out, kFontGlyphCount);
    Put16(out, kGlyphBytes);
    Put16(out, static_cast<unsigned>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    for (const auto& glyph : font.glyphs) out.insert(out.end(), glyph.begin(), glyph.end());
    // The checksum covers every byte before it, the magic included.
    const std::uint32_t crc = GlyphFontCrc32(out);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(crc >> shift));
    return out;
}

GlyphFontRead DecodeGlyphFontFile(std::span<const std::uint8_t> bytes)
{
    GlyphFontRead read;
    // Checks run in file order and each returns the first problem it finds; ok is set only after
    // every record has passed.
    if (bytes.size() < sizeof kGlyphFontMagic ||
        std::memcmp(bytes.data(), kGlyphFontMagic, sizeof kGlyphFontMagic) != 0) {
        read.message = "not a glyph font file (it does not start with QUILLGLF)";
        return read;
    }
    if (bytes.size() < kGlyphFontHeaderBytes) {
        read.message =
            "damaged: it ends within its header (" + std::to_string(bytes.size()) + " bytes)";
        return read;
    }
    const unsigned version = Get16(bytes, 8);
    if (version != kGlyphFontVersion) {
        read.message = "a glyph font file of version " + std::to_string(version) +
                       ", which this program does not read (it reads version " +
                       std::to_string(kGlyphFontVersion) + ")";
        return read;
    }
    // The count and the record size are fixed, so a file with any others is taken as damaged
    // rather than read.
    if (Get16(bytes, 10) != kFontGlyphCount || Get16(bytes, 12) != kGlyphBytes) {
        read.message = "damaged: it holds " + std::to_string(Get16(bytes, 10)) + " glyphs of " +
                       std::to_string(Get16(bytes, 12)) + " bytes, not 95 of 96";
        return read;
    }
    const std::size_t nameLength = Get16(bytes, 14);
    // The file must be exactly this long: header, name, every record and the four checksum bytes;
    // one byte more or less is refused.
    const std::size_t expected = kGlyphFontHeaderBytes + nameLength + kGlyphFontRecordBytes + 4;
    if (nameLength > kGlyphFontMaxName || bytes.size() != expected) {
        read.message = "damaged: " + std::to_string(bytes.size()) + " bytes where " +
                       std::to_string(expected) + " belong";
        // A name length over the limit replaces the size message.
        if (nameLength > kGlyphFontMaxName) read.message = "damaged: its name is too long";
        return read;
    }
    const std::size_t crcAt = expected - 4;
    const std::uint32_t stored = bytes[crcAt] | (std::uint32_t(bytes[crcAt + 1]) << 8) |
                                 (std::uint32_t(bytes[crcAt + 2]) << 16) |
                                 (std::uint32_t(bytes[crcAt + 3]) << 24);
    if (stored != GlyphFontCrc32(bytes.first(crcAt))) {
        read.message = "damaged: its checksum does not match its content";
        return read;
    }
    const std::uint8_t* records = bytes.data() + kGlyphFontHeaderBytes + nameLength;
    for (int i = 0; i < kFontGlyphCount; ++i) {
        const std::uint8_t* record = records + static_cast<std::size_t>(i) * kGlyphBytes;
        // The width and height bytes of each record must fit the cell, and the first record that
        // does not is named, such as the glyph of 'A' at 40 x 10.
        if (record[0] > 32 || record[1] > 23) {
            read.message = "damaged: the glyph of " + CharacterName(i) + " is " +
                           std::to_string(record[0]) + " x " + std::to_string(record[1]) +
                           " pixels, more than the 32 x 23 cell";
            return read;
        }
        std::copy(record, record + kGlyphBytes, read.font.glyphs[i].begin());
    }
    // The name bytes are copied as they stand.
    read.font.name.assign(reinterpret_cast<const char*>(bytes.data()) + kGlyphFontHeaderBytes,
                          nameLength);
    read.ok = true;
    return read;
}

GlyphFontRead LoadGlyphFontFile(const std::string& path)
{
    GlyphFontRead read;
    // The size limit lets an oversized file be refused as TooLong, with its size, instead of being
    // decoded.
    const FileBytes file = ReadFileBytes(path, kGlyphFontMaxBytes);
    switch (file.status) {
    case LoadStatus::Loaded:
        read = DecodeGlyphFontFile(file.bytes);
        // Decode messages follow on from the path, as in "path is damaged: …".
        if (!read.ok) read.message = path + " is " + read.message;
        return read;
    case LoadStatus::Missing:
        read.message = "no such file: " + path;
        break;
    case LoadStatus::TooLong:
        read.message = path + " is not a glyph font file: " + std::to_string(file.size) +
                       " bytes, more than any holds";
        break;
    case LoadStatus::Unreadable:
    case LoadStatus::BadFormat:
        read.message = path + " cannot be read";
        break;
    }
    return read;
}

std::string SaveGlyphFontFile(const std::string& path, const GlyphFontFile& font)
{
    const std::vector<std::uint8_t> bytes = EncodeGlyphFontFile(font);
    const SaveResult saved = SaveFileAtomically(path, bytes);
    // Empty on success, otherwise the error the atomic save gave.
    return saved.ok ? std::string() : saved.error;
}
