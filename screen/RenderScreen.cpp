/*
 * Composes screens onto a one-bit panel bitmap: each item is measured, its box is whitened if it
 * blends opaque, then its ink is drawn at the measured place. ComposeOnto does all of this for
 * both the full render and the one-item functions.
 */
#include "screen/RenderScreen.h"

#include "platform/raster/DeviceContext.h"
#include "screen/ItemInk.h"

namespace {

constexpr Rect kPanel{0, 0, kPanelWidth, kPanelHeight};

ItemReport ComposeOnto(Bitmap& canvas, const ScreenItem& item)
{
    ItemReport report = MeasureItem(item);
    if (!report.Drawn()) return report;
    // Only the part of the quiet box on the panel is whitened; a box wholly off the panel whitens
    // nothing.
    if (item.blend == Blend::Opaque) {
        const Rect cleared = Intersect(report.quietBox, kPanel);
        if (!cleared.IsEmpty())
            DeviceContext(&canvas).PatBlt(cleared.left, cleared.top, cleared.Width(),
                                          cleared.Height(), WHITENESS);
    }
    // Ink goes to report.placed, which differs from item.at when placement moved the item.
    DrawItemInk(item, report.placed, canvas);
    return report;
}

} // namespace

ScreenRender RenderScreen(const Screen& screen)
{
    ScreenRender render;
    Bitmap canvas(kPanelWidth, kPanelHeight, 1, screen.BasePixels().data());
    render.items.reserve(screen.items.size());
    for (const ItemRef& item : screen.items) {
        if (item) {
            render.items.push_back(ComposeOnto(canvas, *item));
        } else {
            ItemReport missing;
            missing.error = "no item";
            render.items.push_back(missing);
        }
    }
    canvas.GetBitmapBits(render.pixels.size(), render.pixels.data());
    return render;
}

ItemReport ComposeItem(PanelFrame& pixels, const ScreenItem& item)
{
    Bitmap canvas(kPanelWidth, kPanelHeight, 1, pixels.data());
    ItemReport report = ComposeOnto(canvas, item);
    canvas.GetBitmapBits(pixels.size(), pixels.data());
    return report;
}

ItemReport ComposeItem(Bitmap& canvas, const ScreenItem& item)
{
    return ComposeOnto(canvas, item);
}
