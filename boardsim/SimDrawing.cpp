/*
 * Draws into the simulated board's memories. Display RAM holds four 2-bit pixels a byte, and the
 * panel frame holds eight 1-bit pixels a byte with the most significant bit leftmost.
 * DrawTextIntoRam paints font glyphs into display RAM. RefreshPanel then rebuilds the whole frame
 * from display RAM and lays the file of every shown icon slot over it, so text reaches the panel
 * only after a refresh. Every pixel write goes through the bounds check, so drawing past the
 * panel's edges is clipped.
 */
#include "boardsim/SimDrawing.h"

namespace {

bool Inside(int x, int y)
{
    return x >= 0 && x < kPanelWidth && y >= 0 && y < kPanelHeight;
}

void SetFramePixel(PanelFrame& frame, int x, int y, bool white)
{
    if (!Inside(x, y)) return;
    // Example: x = 10, y = 2 selects byte 2 * kPanelFrameStride + 1 and mask 0x80 >> 2 = 0x20; a
    // set bit is white.
    std::uint8_t& byte = frame[kPanelFrameStride * y + x / 8];
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    byte = white ? (byte | bit) : (byte & ~bit);
}

int Little16(const std::vector<std::uint8_t>& file, std::size_t at)
{
    return file[at] | (file[at + 1] << 8);
}

void DrawIcon(PanelFrame& frame, const std::vector<std::uint8_t>& file)
{
    // The icon file starts with a 10-byte header of little-endian 16-bit words; offsets 2 to 8
    // hold the left, top, right and bottom edges. The 1-bit rows follow, width / 8 bytes each,
    // most significant bit leftmost.
    constexpr std::size_t kHeader = 10;
    if (file.size() < kHeader) return;
    const int x0 = Little16(file, 2);
    const int y0 = Little16(file, 4);
    const int width = Little16(file, 6) - x0;
    const int height = Little16(file, 8) - y0;
    if (width <= 0 || height <= 0 || width > 32 || height > 32) return;
    const int bytesPerRow = width / 8;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < bytesPerRow * 8; ++c) {
            const std::size_t at = kHeader + r * bytesPerRow + c / 8;
            // A file shorter than its rectangle needs stops drawing at the first missing byte, and
            // the rows above it stay drawn.
            if (at >= file.size()) return;
            SetFramePixel(frame, x0 + c, y0 + r, (file[at] << (c % 8)) & 0x80);
        }
    }
}

} // namespace

bool WirePixelWhite(const WireImage& image, int x, int y)
{
    if (!Inside(x, y)) return false;
    const std::uint8_t byte = image[kWireImageStride * y + x / 4];
    // Each byte packs four pixels with the leftmost in the top bits. For x = 5 the byte is x / 4 =
    // 1 and the shift is 2 * (3 - 1) = 4.
    return ((byte >> (2 * (3 - x % 4))) & 3) == 2;
}

void SetWirePixel(WireImage& image, int x, int y, bool white)
{
    if (!Inside(x, y)) return;
    std::uint8_t& byte = image[kWireImageStride * y + x / 4];
    const int shift = 2 * (3 - x % 4);
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((white ? 2 : 1) << shift));
}

void DrawTextIntoRam(SimMemory& memory, int x, int y, const std::uint8_t* text, std::size_t length)
{
    constexpr int kRows = 23;
    for (std::size_t i = 0; i < length; ++i) {
        const int index = text[i] - 32;
        int width = 0;
        if (index >= 0 && index < kSimGlyphs && memory.glyphLoaded[index]) {
            const auto& glyph = memory.font[index];
            // Glyph layout: byte 0 is the width, byte 1 the height, and byte 2 a signed vertical
            // offset. From byte 4 there is one little-endian 32-bit word per row, with the
            // leftmost pixel in bit 31. Width is capped at 32 bits and height at the 23 rows that
            // fit in 96 bytes.
            width = glyph[0] > 32 ? 32 : glyph[0];
            const int height = glyph[1] > kRows ? kRows : glyph[1];
            const int adjust = static_cast<std::int8_t>(glyph[2]);
            for (int row = 0; row < height; ++row) {
                const std::uint8_t* word = glyph.data() + 4 + 4 * row;
                const std::uint32_t bits = word[0] | (word[1] << 8) | (word[2] << 16) |
                                           (static_cast<std::uint32_t>(word[3]) << 24);
                for (int px = 0; px < width; ++px) {
                    const bool ink = (bits << px) & 0x80000000u;
                    SetWirePixel(memory.ram, x + px, y + adjust + row, !ink);
                }
            }
        }
        x += width + 2;
    }
}

void RefreshPanel(SimMemory& memory)
{
    PanelFrame frame;
    // Every pixel of the frame is written here before the icons are drawn, so nothing from the
    // previous panel survives a refresh.
    for (int y = 0; y < kPanelHeight; ++y) {
        for (int x = 0; x < kPanelWidth; ++x)
            SetFramePixel(frame, x, y, WirePixelWhite(memory.ram, x, y));
    }
    for (const SimIconSlot& slot : memory.icons) {
        if (slot.shown) DrawIcon(frame, slot.file);
    }
    memory.panel = frame;
}

void ClearPanel(SimMemory& memory)
{
    memory.panel.fill(0xFF);
}
