/*
 * Scales module grids to one-bit pixels and turns grids by quarter turns. DrawModuleGridAt inks
 * each run of dark modules with InkRun on the first pixel row of a module row, then copies that
 * row down. DrawModuleGrid gives it a bitmap of exactly the grid's scaled size.
 */
#include "barcode/symbols/ModuleRaster.h"

#include "barcode/PlacementLayers.h"

#include <cstring>

namespace {

// Inks pixels x0 to x1 - 1 of a one-bit row, whole bytes at a time.
void InkRun(std::uint8_t* row, int x0, int x1)
{
    // For x0 = 3 and x1 = 21: bits 3 to 7 are cleared one at a time, then one whole byte covers
    // pixels 8 to 15, then pixels 16 to 20 one at a time. A cleared bit is black.
    while (x0 < x1 && (x0 & 7)) {
        row[x0 >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (x0 & 7)));
        ++x0;
    }
    if (x1 - x0 >= 8) {
        std::memset(row + (x0 >> 3), 0, static_cast<std::size_t>((x1 - x0) >> 3));
        x0 += (x1 - x0) & ~7;
    }
    for (; x0 < x1; ++x0) row[x0 >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (x0 & 7)));
}

} // namespace

void DrawModuleGridAt(Bitmap& target, Point at, const ModuleGrid& grid, int moduleWidth,
                      int moduleHeight)
{
    const auto stride = static_cast<std::size_t>(target.Stride());
    for (int r = 0; r < grid.rows; ++r) {
        // The first pixel row of the module row, then copies of it.
        const int top = at.y + r * moduleHeight;
        std::uint8_t* first = target.Row(top);
        for (int c = 0; c < grid.columns;) {
            if (!grid.Dark(c, r)) {
                ++c;
                continue;
            }
            // Adjacent dark modules are merged into one run, so each run costs a single InkRun
            // call.
            int end = c + 1;
            while (end < grid.columns && grid.Dark(end, r)) ++end;
            InkRun(first, at.x + c * moduleWidth, at.x + end * moduleWidth);
            c = end;
        }
        // The whole stride is copied, so anything else in those rows is replaced by the first
        // row's pixels.
        for (int y = 1; y < moduleHeight; ++y) std::memcpy(target.Row(top + y), first, stride);
    }
}

Bitmap DrawModuleGrid(const ModuleGrid& grid, int moduleWidth, int moduleHeight)
{
    Bitmap bitmap;
    // Any zero or negative size gives an empty bitmap.
    if (grid.columns <= 0 || grid.rows <= 0 || moduleWidth <= 0 || moduleHeight <= 0) return bitmap;
    ResetMonoBitmap(bitmap, grid.columns * moduleWidth, grid.rows * moduleHeight);
    DrawModuleGridAt(bitmap, {0, 0}, grid, moduleWidth, moduleHeight);
    return bitmap;
}

ModuleGrid TurnGridClockwise(const ModuleGrid& grid, int degrees)
{
    if (degrees != 90 && degrees != 180 && degrees != 270) return grid;
    const int w = grid.columns;
    const int h = grid.rows;
    ModuleGrid turned;
    if (degrees == 180)
        turned.Resize(w, h);
    else
        turned.Resize(h, w);
    for (int r = 0; r < turned.rows; ++r)
        for (int c = 0; c < turned.columns; ++c) {
            // At 90 degrees, turned(c, r) = grid(r, h - 1 - c): a 3 x 1 row becomes one column
            // with its left module at the top.
            const bool dark = degrees == 90    ? grid.Dark(r, h - 1 - c)
                              : degrees == 180 ? grid.Dark(w - 1 - c, h - 1 - r)
                                               : grid.Dark(w - 1 - r, c);
            if (dark) turned.SetDark(c, r);
        }
    return turned;
}
