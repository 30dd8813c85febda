// Arbitrary data and options into every symbology, as the command line and the window pass
// them: the option limits, the typing verdict, the encoding, the placement and the drawing.
// Besides the sanitizers' checks: a symbol is made exactly when the options are in range and
// the verdict says complete, its raster has the size its modules, their scale, the text and
// the turn give, and the drawing touches nothing outside the placed box.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "barcode/PlacementLayers.h"
#include "barcode/symbols/DataRules.h"
#include "barcode/symbols/EncodeSymbol.h"
#include "barcode/symbols/OptionLimits.h"
#include "barcode/symbols/SymbolPlacement.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

// Options from the bytes: mostly within their ranges, sometimes just outside.
SymbolOptions OptionsFrom(Symbology symbology, const uint8_t* b)
{
    SymbolOptions o = DefaultOptions(symbology);
    if (!(b[0] & 0x80)) return o;
    o.moduleWidth = b[1] % 6;                                     // 0..5
    o.rotation = (b[2] % 5) * 90 - ((b[2] & 0x80) ? 1 : 0);       // 0..360, or one off
    o.barHeight = b[3] % 2 ? b[3] : kMinBarHeight - 1 + b[3] % 3; // around the limits too
    o.rowHeight = b[4] % 40;
    o.humanReadable = b[0] & 0x40;
    o.errorCorrection = static_cast<int>(b[5] % 12) - 2; // -2..9
    o.columns = b[6] % 33;
    o.leastVersion = b[7] % 43 - 1;
    return o;
}

int Signed16(const uint8_t* b)
{
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] << 8 | b[1]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 13) return 0;
    SymbolDescription spec;
    spec.symbology = kAllSymbologies[data[0] % kAllSymbologies.size()];
    spec.options = OptionsFrom(spec.symbology, data + 1);
    const Point typed{Signed16(data + 9), Signed16(data + 11)};
    spec.data.assign(reinterpret_cast<const char*>(data + 13), size - 13);

    const std::string optionProblem = CheckOptions(spec);
    const DataVerdict verdict = JudgeData(spec);
    const SymbolResult result = EncodeSymbol(spec);
    Check((verdict.state == DataState::Complete) == verdict.message.empty());
    Check(result.Ok() == (optionProblem.empty() && verdict.state == DataState::Complete));
    if (!result.Ok()) {
        Check(!result.message.empty());
        return 0;
    }
    const EncodedSymbol& symbol = *result.symbol;
    Check(result.added == verdict.added);
    Check(symbol.raster.IsMono() && !symbol.raster.IsEmpty());
    const SymbolOptions& o = spec.options;
    const bool linear = IsLinear(spec.symbology);
    const int along = symbol.moduleColumns * o.moduleWidth;
    const int across = symbol.moduleRows * (linear                                ? o.barHeight
                                            : spec.symbology == Symbology::Pdf417 ? o.rowHeight
                                                                                  : o.moduleWidth);
    const bool turned = o.rotation == 90 || o.rotation == 270;
    const int width = turned ? symbol.Height() : symbol.Width();
    const int height = turned ? symbol.Width() : symbol.Height();
    if (symbol.text.empty()) {
        Check(width == along && height == across);
    } else {
        Check(linear && o.humanReadable && width >= along && height > across + kTextGap);
        Check(height <= PanelAcross(o.rotation));
    }

    const PlacedSymbol placed = PlaceSymbol(symbol, typed);
    Check(placed.box.Width() <= symbol.Width() && placed.box.Height() <= symbol.Height());
    Bitmap panel;
    ResetMonoBitmap(panel, kPanelPixelsWide, kPanelPixelsHigh);
    DrawSymbolAnd(panel, symbol, placed.at);
    const Rect box = Intersect(placed.box, Rect{0, 0, kPanelPixelsWide, kPanelPixelsHigh});
    for (int y = 0; y < panel.Height(); ++y) {
        const std::uint8_t* row = panel.Row(y);
        for (int b = 0; b < kPanelPixelsWide / 8; ++b) {
            if (row[b] == 0xFF) continue;
            for (int x = 8 * b; x < 8 * b + 8; ++x)
                if (!((row[b] >> (7 - x % 8)) & 1)) Check(box.Contains(x, y));
        }
    }
    return 0;
}
