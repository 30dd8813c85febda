#include "barcode/symbols/ModuleRaster.h"

#include "barcode/PlacementLayers.h"

#include <cstring>

Bitmap DrawModuleGrid(const ModuleGrid& grid, int moduleWidth, int rowHeight)
{
    Bitmap bitmap;
    if (grid.columns <= 0 || grid.rows <= 0 || moduleWidth <= 0 || rowHeight <= 0) return bitmap;
    ResetMonoBitmap(bitmap, grid.columns * moduleWidth, grid.rows * rowHeight);
    const auto stride = static_cast<std::size_t>(bitmap.Stride());
    for (int r = 0; r < grid.rows; ++r) {
        // The first pixel row of the module row, then copies of it.
        std::uint8_t* first = bitmap.Row(r * rowHeight);
        for (int c = 0; c < grid.columns; ++c) {
            if (!grid.Dark(c, r)) continue;
            for (int x = c * moduleWidth, end = x + moduleWidth; x < end; ++x)
                first[x >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (x & 7)));
        }
        for (int y = 1; y < rowHeight; ++y)
            std::memcpy(bitmap.Row(r * rowHeight + y), first, stride);
    }
    return bitmap;
}
