#include "barcode/PlacementLayers.h"

#include "barcode/GlyphText.h"
#include "barcode/ItfEncoder.h"
#include "barcode/Placement.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLayerWidth = 320;
constexpr int kLayerHeight = 240;
// Byte 0 of an Interleaved 2 of 5 strip: four quiet modules and the start pattern.
constexpr unsigned char kItfQuietAndStart = 0xF5;

} // namespace

void ResetMonoBitmap(Bitmap& bitmap, int width, int height)
{
    if (!bitmap.IsMono() || bitmap.Width() != width || bitmap.Height() != height)
        bitmap = Bitmap(width, height, 1);
    std::memset(bitmap.Bits(), 0xFF, bitmap.SizeInBytes());
}

bool DrawPdf417Preview(DeviceContext& window, const Pdf417Symbol& symbol, Point at, Bitmap& scratch)
{
    const int modules = symbol.m_nBitColumns;
    const int rows = symbol.m_nRows;
    if (!symbol.m_pBits || modules <= 0 || rows <= 0) return false;
    const int rowBytes = (modules - 1) / 8 + 1;
    if (symbol.m_nBitsLen < rows * rowBytes) return false;

    const int width = Pdf417BitmapWidth(modules);
    ResetMonoBitmap(scratch, width, rows);
    const int copied = std::min(rowBytes, scratch.Stride());
    for (int r = 0; r < rows; ++r)
        std::memcpy(scratch.Row(r), symbol.m_pBits + static_cast<std::size_t>(r) * rowBytes,
                    static_cast<std::size_t>(copied));

    const DeviceContext source(&scratch);
    window.StretchBlt(at.x, at.y, kPdf417ModuleWidth * width, kPdf417RowHeight * rows, source, 0, 0,
                      width, rows, SRCCOPY);
    return true;
}

bool BuildItfStrip(const char* text, Bitmap& scratch)
{
    ResetMonoBitmap(scratch, kLayerWidth, kLayerHeight);
    scratch.Bits()[0] = kItfQuietAndStart;
    ItfPatterns patterns;
    InitItfPatterns(patterns);
    return EncodeItf(patterns, text, scratch.Bits(), scratch.SizeInBytes()) == ItfOk;
}

void DrawItfStrip(DeviceContext& window, const Bitmap& strip, Point at)
{
    // The context only reads the strip.
    const DeviceContext source(const_cast<Bitmap*>(&strip));
    window.StretchBlt(at.x, at.y, kItfModuleWidth * kItfDrawnModules, kItfHeight, source, 0, 0,
                      kItfDrawnModules, 1, SRCAND);
}

void DrawTextPreview(DeviceContext& window, std::string_view text, Point at, Bitmap& scratch)
{
    ResetMonoBitmap(scratch, kLayerWidth, kLayerHeight);
    // Glyphs start no lower than their top row and the pen only moves right: a line that
    // starts right of or below the canvas shows nothing (and its pen could not move on
    // without overflowing).
    if (at.x < kLayerWidth && at.y < kLayerHeight) {
        LayOutGlyphText(text, at.x, at.y, [&scratch](int x, int y) {
            if (x >= 0 && x < kLayerWidth && y >= 0 && y < kLayerHeight)
                scratch.Row(y)[x / 8] &= static_cast<std::uint8_t>(~(0x80u >> (x % 8)));
        });
    }
    const DeviceContext source(&scratch);
    window.BitBlt(0, 0, kLayerWidth, kLayerHeight, source, 0, 0, SRCAND);
}
