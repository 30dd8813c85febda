/*
 * Saves and restores the board's persistent memories as one fixed-size binary file: a magic line,
 * the EEPROM pages, the glyphs with their loaded flags, and the icon slots with their lengths.
 * Loading reads the whole file and rejects it if the size or the magic is wrong. It decodes into a
 * copy, so display RAM, the power-management registers and the panel carry over from the current
 * memory, and nothing changes on failure.
 */
#include "boardsim/SimStateFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr char kMagic[] = "QUILLON-BOARD-STATE 1\n";
constexpr std::size_t kMagicBytes = sizeof kMagic - 1;

void Put(std::vector<std::uint8_t>& out, const std::uint8_t* data, std::size_t count)
{
    out.insert(out.end(), data, data + count);
}

// The file: the magic line, the three pages, per glyph a loaded flag and its 96 bytes, per
// icon slot the file length and 138 bytes.
std::size_t StateBytes()
{
    // Every record has a fixed length, so the size alone identifies a complete file of this
    // layout.
    return kMagicBytes + kSimEepromPages * kWireImageBytes + kSimGlyphs * (1 + kSimGlyphBytes) +
           kSimIconSlots * (1 + kSimIconBytes);
}

} // namespace

bool SaveSimState(const SimMemory& memory, const std::string& path)
{
    std::vector<std::uint8_t> out;
    out.reserve(StateBytes());
    Put(out, reinterpret_cast<const std::uint8_t*>(kMagic), kMagicBytes);
    for (const WireImage& page : memory.eeprom) Put(out, page.data(), page.size());
    for (int i = 0; i < kSimGlyphs; ++i) {
        out.push_back(memory.glyphLoaded[i] ? 1 : 0);
        Put(out, memory.font[i].data(), kSimGlyphBytes);
    }
    for (const SimIconSlot& slot : memory.icons) {
        std::uint8_t file[kSimIconBytes] = {};
        const std::size_t size =
            slot.file.size() < kSimIconBytes ? slot.file.size() : kSimIconBytes;
        std::copy(slot.file.begin(), slot.file.begin() + size, file);
        out.push_back(static_cast<std::uint8_t>(size));
        Put(out, file, kSimIconBytes);
    }

    // The data goes to a sibling file first, and rename then replaces the target in one step.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()),
                   static_cast<std::streamsize>(out.size()));
        if (!file.good()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool LoadSimState(SimMemory& memory, const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(file)),
                                 std::istreambuf_iterator<char>());
    // The length check comes first, so every later read at a fixed offset stays inside the buffer.
    if (in.size() != StateBytes() || !std::equal(kMagic, kMagic + kMagicBytes, in.begin()))
        return false;
    const std::uint8_t* at = in.data() + kMagicBytes;
    SimMemory loaded = memory;
    for (WireImage& page : loaded.eeprom) {
        std::copy(at, at + kWireImageBytes, page.begin());
        at += kWireImageBytes;
    }
    for (int i = 0; i < kSimGlyphs; ++i) {
        loaded.glyphLoaded[i] = *at++ != 0;
        std::copy(at, at + kSimGlyphBytes, loaded.font[i].begin());
        at += kSimGlyphBytes;
    }
    for (SimIconSlot& slot : loaded.icons) {
        const std::size_t size = *at++;
        // A length byte over 138 marks the file as not a state file. Returning here leaves memory
        // as it was, because only the copy has been changed.
        if (size > kSimIconBytes) return false;
        slot.file.assign(at, at + size);
        at += kSimIconBytes;
    }
    memory = loaded;
    return true;
}
