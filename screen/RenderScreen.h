#pragma once
// One composition for every screen: the window's preview and commit, quillon-cli's render and
// send, and whatever else makes pixels of a screen go through these functions.
//
// The pixels start as the base raster; each item is then drawn over them in order with the
// window's own drawing steps for its kind (the placement previews, the figures, the placed
// image and the bitmap file merged into the canvas, the picture placement), each on a white
// layer combined into the pixels by AND, so that black wins. An item of the opaque blend
// first whitens its box and the quiet zone its symbology asks for (QR Code 4 modules,
// PDF417 2, Interleaved 2 of 5 10 to the left and right; none for text, pictures, bitmaps
// and figures).
//
// RenderScreen(screen.With(item)) equals ComposeItem over RenderScreen(screen)'s pixels, so a
// front end may keep a screen's pixels and draw one more item over them.
#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/Screen.h"

#include <iosfwd>
#include <string>
#include <vector>

// How an item lies on the panel.
enum class PanelFit
{
    Whole, // all of it is on the panel (or it covers nothing)
    Cut,   // the panel's edge cuts it
    Off,   // none of it is on the panel
};

struct ItemReport
{
    std::string error; // why nothing of it was drawn: no symbol of its data, a picture that
                       // cannot be converted; empty when it was drawn
    Point placed;      // where it was drawn: its position, or where its mode's placement rules
                       // moved a symbol to keep it on the panel
    Rect box;          // what it covers there (a symbol's modules, a text's ink, a picture's,
                       // bitmap's or document's rectangle, a figure's corners), possibly
                       // reaching beyond the panel; empty when it covers nothing
    Rect quietBox;     // the box with its quiet zone: what the opaque blend whitens
    std::string note;  // drawn, but not quite as asked: a font family that is not installed
                       // and the one that drew it instead
    PanelFit fit = PanelFit::Whole;

    bool Drawn() const { return error.empty(); }
    bool Moved(const ScreenItem& item) const { return placed != item.at; }
    bool Clipped() const { return fit != PanelFit::Whole; }
};

struct ScreenRender
{
    PanelFrame pixels{};
    std::vector<ItemReport> items; // one for each item of the screen, in order
};

// The panel bitmap of a screen, with a report for each item.
ScreenRender RenderScreen(const Screen& screen);

// Draws one item over pixels (a rendered screen) and reports it.
ItemReport ComposeItem(PanelFrame& pixels, const ScreenItem& item);
// The same over a 320 x 240 one-bit bitmap holding a rendered screen.
ItemReport ComposeItem(Bitmap& canvas, const ScreenItem& item);

// Where an item would be drawn and how it would lie on the panel, without drawing it.
ItemReport MeasureItem(const ScreenItem& item);

const char* PanelFitName(PanelFit fit);
std::ostream& operator<<(std::ostream& out, PanelFit fit);
