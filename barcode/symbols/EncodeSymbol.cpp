#include "barcode/symbols/EncodeSymbol.h"

#include "barcode/PlacementLayers.h"
#include "barcode/symbols/DataRules.h"
#include "barcode/symbols/ModuleRaster.h"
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

// Copies the black pixels of source into target (white) at x, y.
void Paste(Bitmap& target, const Bitmap& source, int left, int top)
{
    for (int y = 0; y < source.Height(); ++y) {
        const std::uint8_t* from = source.Row(y);
        std::uint8_t* to = target.Row(top + y);
        for (int x = 0; x < source.Width(); ++x) {
            if ((from[x >> 3] >> (7 - (x & 7))) & 1) continue;
            const int tx = left + x;
            to[tx >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (tx & 7)));
        }
    }
}

// The bars with the text centred under them; the quiet zone's sides shrink by what the box
// gains beside the bars.
Bitmap WithTextUnder(const Bitmap& bars, const Bitmap& text, QuietZone& quiet)
{
    const int width = std::max(bars.Width(), text.Width());
    Bitmap box;
    ResetMonoBitmap(box, width, bars.Height() + kTextGap + text.Height());
    const int barsLeft = (width - bars.Width()) / 2;
    Paste(box, bars, barsLeft, 0);
    Paste(box, text, (width - text.Width()) / 2, bars.Height() + kTextGap);
    const int barsRight = width - bars.Width() - barsLeft;
    quiet.left = std::max(0, quiet.left - barsLeft);
    quiet.right = std::max(0, quiet.right - barsRight);
    return box;
}

} // namespace

SymbolResult EncodeSymbol(const SymbolSpec& spec, const TextLineRenderer& drawText)
{
    if (std::string problem = CheckOptions(spec); !problem.empty()) return Refused(problem);
    const DataVerdict verdict = CheckDataRules(spec.symbology, spec.data);
    if (verdict.state != DataState::Complete) return Refused(verdict.message);
    const EncodedGrid encoded = EncodeGrid(spec);
    if (!encoded.ok) return Refused(encoded.error);

    const SymbolOptions& o = spec.options;
    const bool linear = IsLinear(spec.symbology);
    const int rowHeight = linear                                ? o.barHeight
                          : spec.symbology == Symbology::Pdf417 ? o.rowHeight
                                                                : o.moduleWidth;
    Bitmap box = DrawModuleGrid(encoded.grid, o.moduleWidth, rowHeight);
    QuietZone quiet = Scaled(StandardQuietZone(spec.symbology), o.moduleWidth);

    EncodedSymbol symbol;
    if (linear && o.humanReadable && drawText) {
        const Bitmap text = drawText(encoded.text);
        if (!text.IsEmpty()) {
            box = WithTextUnder(box, text, quiet);
            symbol.text = encoded.text;
        }
        const int across = PanelAcross(o.rotation);
        if (box.Height() > across)
            return Refused(std::string(SymbologyName(spec.symbology)) +
                           "'s bars with the text under them are " + std::to_string(box.Height()) +
                           " px tall, more than the panel's " + std::to_string(across) + " px " +
                           (across == kPanelPixelsWide ? "width" : "height"));
    }

    symbol.symbology = spec.symbology;
    symbol.raster = TurnClockwise(box, o.rotation);
    symbol.quiet = TurnedClockwise(quiet, o.rotation);
    symbol.moduleColumns = encoded.grid.columns;
    symbol.moduleRows = encoded.grid.rows;

    SymbolResult result;
    result.symbol = std::move(symbol);
    result.added = verdict.added;
    return result;
}
