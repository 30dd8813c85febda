/*
 * Copies the bits an edit changed into the screen's base, keeps the items, and falls back to a
 * flat raster of the edit when a render of that screen differs from it.
 */
#include "screen/RasterEdit.h"

#include "screen/RenderScreen.h"

Screen ApplyRasterEdit(const Screen& screen, const PanelFrame& shown, const PanelFrame& edited)
{
    if (screen.items.empty()) return Screen::OfRaster(edited);
    PanelFrame base = screen.BasePixels();
    for (std::size_t i = 0; i < base.size(); ++i) {
        const std::uint8_t changed = static_cast<std::uint8_t>(shown[i] ^ edited[i]);
        base[i] = static_cast<std::uint8_t>((base[i] & ~changed) | (edited[i] & changed));
    }
    Screen kept;
    kept.base = SharedValue<PanelFrame>(base);
    kept.items = screen.items;
    if (RenderScreen(kept).pixels == edited) return kept;
    return Screen::OfRaster(edited);
}
