/*
 * Turns a symbol description into a one-bit raster. The options, the data rules and the encoder
 * are checked in that order, and the first refusal becomes the result's message. A grid that
 * encodes is scaled to panel pixels, set in a box with any text line, and turned clockwise.
 * TurnedRect maps the upright layout's rectangles into the turned box so that grid and text land
 * together.
 */
#include "barcode/symbols/EncodeSymbol.h"

#include "barcode/PlacementLayers.h"
#include "barcode/symbols/DataRules.h"
#include "barcode/symbols/ModuleRaster.h"
#include "barcode/symbols/MonoAnd.h"
#include "barcode/symbols/OptionLimits.h"
#include "barcode/symbols/QuarterTurn.h"
#include "barcode/symbols/SymbolEncoders.h"

#include <algorithm>

namespace {

SymbolResult Refused(std::string message)
{
    SymbolResult result;
    result.message = std::move(message);
    return result;
}

// A rectangle of a box W x H, where it lies once the box is turned clockwise.
Rect TurnedRect(const Rect& r, int width, int height, int degrees)
{
    // At 90 degrees a point (x, y) of the W x H box goes to (H - y, x). For a 100 x 40 box, bars
    // {0, 0, 100, 30} turn to {10, 0, 40, 100}, and the text rows that were below them now lie at
    // the left.
    switch (degrees) {
    case 90:
        return {height - r.bottom, r.left, height - r.top, r.right};
    case 180:
        return {width - r.right, height - r.bottom, width - r.left, height - r.top};
    case 270:
        return {r.top, width - r.right, r.bottom, width - r.left};
    default:
        return r;
    }
}

} // namespace

SymbolResult EncodeSymbol(const SymbolDescription& spec, const TextLineRenderer& drawText)
{
    if (std::string problem = CheckOptions(spec); !problem.empty()) return Refused(problem);
    const DataVerdict verdict = CheckDataRules(spec.symbology, spec.data);
    if (verdict.state != DataState::Complete) return Refused(verdict.message);
    const EncodedGrid encoded = EncodeGrid(spec);
    if (!encoded.ok) return Refused(encoded.error);

    const SymbolOptions& o = spec.options;
    const bool linear = IsLinear(spec.symbology);
    // The module height is the bar height for linear bars, the row height for PDF417, and the
    // module width for the square modules of the 2D symbols.
    const int rowHeight = linear                                ? o.barHeight
                          : spec.symbology == Symbology::Pdf417 ? o.rowHeight
                                                                : o.moduleWidth;
    const ModuleGrid& grid = encoded.grid;
    Bitmap text = linear && o.humanReadable && drawText ? drawText(encoded.text) : Bitmap();
    // A renderer that returns anything but a one-bit bitmap yields no text line, so the box is
    // sized as if no text was asked for.
    if (!text.IsMono()) text = Bitmap(); // a renderer's contract: one bit a pixel

    // The box upright: the bars, and the text centred under them; the box as wide as the
    // wider. The quiet zone's sides shrink by what the box gains beside the bars.
    const int barsWidth = grid.columns * o.moduleWidth;
    const int barsHeight = grid.rows * rowHeight;
    const int width = std::max(barsWidth, text.Width());
    const int height = barsHeight + (text.IsEmpty() ? 0 : kTextGap + text.Height());
    const int barsLeft = (width - barsWidth) / 2;
    const Rect bars{barsLeft, 0, barsLeft + barsWidth, barsHeight};
    const int textLeft = (width - text.Width()) / 2;
    const Rect textArea{textLeft, barsHeight + kTextGap, textLeft + text.Width(), height};
    QuietZone quiet = Scaled(StandardQuietZone(spec.symbology), o.moduleWidth);
    // The box's white beside the bars counts toward the quiet zone. With 92 px of bars under 120
    // px of text, 14 px lie on each side, so a 20-pixel side shrinks to 6; it never goes below 0.
    quiet.left = std::max(0, quiet.left - bars.left);
    quiet.right = std::max(0, quiet.right - (width - bars.right));
    if (!text.IsEmpty()) {
        const int across = PanelAcross(o.rotation);
        if (height > across)
            return Refused(std::string(SymbologyName(spec.symbology)) +
                           "'s bars with the text under them are " + std::to_string(height) +
                           " px tall, more than the panel's " + std::to_string(across) + " px " +
                           (across == kPanelPixelsWide ? "width" : "height"));
    }

    // Turned: the grid turns module by module, only the text pixel by pixel.
    const bool turned = o.rotation == 90 || o.rotation == 270;
    Bitmap box;
    ResetMonoBitmap(box, turned ? height : width, turned ? width : height);
    const Rect turnedBars = TurnedRect(bars, width, height, o.rotation);
    // Turned 90 or 270 degrees, a module's width and height swap along with the grid.
    DrawModuleGridAt(box, {turnedBars.left, turnedBars.top}, TurnGridClockwise(grid, o.rotation),
                     turned ? rowHeight : o.moduleWidth, turned ? o.moduleWidth : rowHeight);
    EncodedSymbol symbol;
    // The text is ANDed after the grid because DrawModuleGridAt copies whole pixel rows. When the
    // box is turned, the text shares those rows and would be overwritten if drawn first.
    if (!text.IsEmpty()) {
        const Rect turnedText = TurnedRect(textArea, width, height, o.rotation);
        AndMonoBitmap(box, TurnClockwise(text, o.rotation), {turnedText.left, turnedText.top});
        symbol.text = encoded.text;
    }

    symbol.symbology = spec.symbology;
    symbol.raster = std::move(box);
    symbol.quiet = TurnedClockwise(quiet, o.rotation);
    symbol.moduleColumns = grid.columns;
    symbol.moduleRows = grid.rows;

    SymbolResult result;
    result.symbol = std::move(symbol);
    result.added = verdict.added;
    return result;
}
