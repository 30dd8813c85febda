/*
 * Tests the simulator's drawing helpers. These cover the two-bit pixel codes of a wire image, text
 * drawn into RAM from loaded glyphs (with width, height, vertical adjustment and clipping), and
 * icons laid over RAM when the panel is refreshed, including hiding one again and clearing the
 * panel. The panel itself is one bit per pixel with 40 bytes per row.
 */
#include "boardsim/SimDrawing.h"

#include <gtest/gtest.h>

namespace {

bool PanelWhite(const SimMemory& m, int x, int y)
{
    // Each 320-pixel row takes 40 bytes, with the leftmost pixel in the top bit, and a set bit
    // means white.
    return (m.panel[40 * y + x / 8] << (x % 8)) & 0x80;
}

} // namespace

TEST(SimDrawing, WirePixelsUseTheBoardsCodes)
{
    WireImage image;
    // 0xAA gives every pixel the white code 10.
    image.fill(0xAA);
    SetWirePixel(image, 0, 0, false);
    // The black code 01 replaces the top two bits, which hold x = 0.
    EXPECT_EQ(image[0], 0x6A); // 01 10 10 10
    SetWirePixel(image, 7, 1, false);
    // Each row has 80 bytes of four pixels, so pixel (7, 1) is the lowest two bits of byte 81.
    EXPECT_EQ(image[81], 0xA9);
    EXPECT_FALSE(WirePixelWhite(image, 7, 1));
    EXPECT_TRUE(WirePixelWhite(image, 6, 1));
    SetWirePixel(image, 320, 0, false); // outside: nothing
    SetWirePixel(image, -1, 0, false);
    // Byte 79, the last one of row 0, is unchanged by both out-of-range writes.
    EXPECT_EQ(image[79], 0xAA);
}

TEST(SimDrawing, TextUsesWidthHeightAndAdjustment)
{
    SimMemory memory;
    // 0x55 gives every pixel the black code 01.
    memory.ram.fill(0x55); // black RAM shows that the glyph's width is painted white
    auto& dollar = memory.font['$' - 32];
    // Byte 0 of the glyph is its width and byte 1 is its height.
    dollar[0] = 3;
    dollar[1] = 2;
    dollar[2] = 0xFE;     // two rows up
    dollar[4 + 3] = 0x80; // row 0: leftmost pixel ink
    memory.glyphLoaded['$' - 32] = true;

    // The glyph's adjustment of two rows up puts its row 0 at y = 8. The \x01 in the middle has no
    // glyph.
    DrawTextIntoRam(memory, 10, 10, reinterpret_cast<const std::uint8_t*>("$\x01$"), 3);
    EXPECT_FALSE(WirePixelWhite(memory.ram, 10, 8)); // ink
    EXPECT_TRUE(WirePixelWhite(memory.ram, 11, 8));
    EXPECT_TRUE(WirePixelWhite(memory.ram, 12, 9));   // row 1 empty but within the width
    EXPECT_FALSE(WirePixelWhite(memory.ram, 13, 8));  // the 2-pixel gap keeps RAM
    EXPECT_FALSE(WirePixelWhite(memory.ram, 10, 10)); // below the glyph's height
    // '$' at 10, then 3 + 2; then a character without a glyph moves on by 2: 17.
    EXPECT_FALSE(WirePixelWhite(memory.ram, 17, 8));
    EXPECT_TRUE(WirePixelWhite(memory.ram, 18, 8));
}

TEST(SimDrawing, TextClipsAtThePanelEdges)
{
    SimMemory memory;
    auto& glyph = memory.font['W' - 32];
    // Bytes 4 to 95 are 23 rows of 4 bytes, so the whole 32 × 23 glyph is inked.
    glyph[0] = 32;
    glyph[1] = 23;
    for (int i = 4; i < 96; ++i) glyph[i] = 0xFF;
    memory.glyphLoaded['W' - 32] = true;
    // The first W is clipped at x = 319 and y = 239. The second W starts at 300 + 32 + 2 = 334,
    // entirely off the panel.
    DrawTextIntoRam(memory, 300, 230, reinterpret_cast<const std::uint8_t*>("WW"), 2);
    DrawTextIntoRam(memory, -20, -10, reinterpret_cast<const std::uint8_t*>("W"), 1);
    EXPECT_FALSE(WirePixelWhite(memory.ram, 319, 239));
    EXPECT_FALSE(WirePixelWhite(memory.ram, 0, 0));
    // The glyph drawn from x = -20 ends before x = 12, which stays white.
    EXPECT_TRUE(WirePixelWhite(memory.ram, 12, 0));
}

TEST(SimDrawing, ShownIconsAppearOverRamAtTheNextRefresh)
{
    SimMemory memory;
    std::vector<std::uint8_t> icon = {0x02, 0x0A, 16, 0, 8, 0, 48, 0, 40, 0};
    for (int r = 0; r < 32; ++r)
        for (int b = 0; b < 4; ++b) icon.push_back(r == 31 ? 0x00 : 0xFF);
    memory.icons[2].file = icon;
    memory.icons[2].shown = true;
    memory.icons[3].file = {0x02, 0x0A, 0, 0, 0, 0, 200, 0, 5, 0}; // too wide: never drawn
    memory.icons[3].shown = true;
    RefreshPanel(memory);
    EXPECT_FALSE(PanelWhite(memory, 16, 39));
    EXPECT_FALSE(PanelWhite(memory, 47, 39));
    EXPECT_TRUE(PanelWhite(memory, 48, 39));
    EXPECT_TRUE(PanelWhite(memory, 16, 38));
    EXPECT_TRUE(PanelWhite(memory, 0, 0));

    // With the icon hidden, the next refresh shows RAM alone again.
    memory.icons[2].shown = false;
    RefreshPanel(memory);
    EXPECT_TRUE(PanelWhite(memory, 16, 39));
    ClearPanel(memory);
    EXPECT_TRUE(PanelWhite(memory, 100, 100));
}
