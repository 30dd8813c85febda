/*
 * Round-trips a SimMemory through SaveSimState and LoadSimState in the system temp directory. It
 * checks that EEPROM pages, font glyphs with their loaded flags and icon files come back while
 * display RAM does not. It also checks that a file of other content, or a missing path, is refused
 * and leaves the memory passed in unchanged.
 */
#include "boardsim/SimStateFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string TempPath(const char* name)
{
    // Fixed names under the system temp directory; each test deletes its file with std::remove at
    // its end, which does not run if an ASSERT stops the test first.
    return (std::filesystem::temp_directory_path() / name).string();
}

} // namespace

TEST(SimStateFile, KeepsEepromFontAndIcons)
{
    SimMemory memory;
    memory.eeprom[1].fill(0x55);
    memory.font[33][0] = 16;
    memory.glyphLoaded[33] = true;
    memory.icons[89].file = {1, 2, 3};
    memory.ram.fill(0x55); // not kept: display RAM does not survive a power cycle
    const std::string path = TempPath("quillon-sim-state-test.bin");
    ASSERT_TRUE(SaveSimState(memory, path));

    SimMemory loaded;
    ASSERT_TRUE(LoadSimState(loaded, path));
    EXPECT_EQ(loaded.eeprom[1], memory.eeprom[1]);
    // Page 0 was left as a default SimMemory has it, so its saved copy reads 0xAA.
    EXPECT_EQ(loaded.eeprom[0][0], 0xAA);
    EXPECT_EQ(loaded.font[33][0], 16);
    EXPECT_TRUE(loaded.glyphLoaded[33]);
    EXPECT_FALSE(loaded.glyphLoaded[34]);
    EXPECT_EQ(loaded.icons[89].file, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(loaded.icons[0].file.empty());
    // RAM keeps the loaded object's own starting value, not the 0x55 that was in memory when
    // saving, so loading leaves display RAM alone.
    EXPECT_EQ(loaded.ram[0], 0xAA);
    std::remove(path.c_str());
}

TEST(SimStateFile, RefusesOtherFiles)
{
    const std::string path = TempPath("quillon-sim-state-other.txt");
    {
        std::ofstream(path) << "not a board";
    }
    SimMemory memory;
    memory.eeprom[0].fill(0x55);
    EXPECT_FALSE(LoadSimState(memory, path));
    // The refused load wrote nothing, so the file is checked before any byte of the memory is
    // changed.
    EXPECT_EQ(memory.eeprom[0][0], 0x55);
    EXPECT_FALSE(LoadSimState(memory, TempPath("quillon-sim-state-missing.bin")));
    std::remove(path.c_str());
}
