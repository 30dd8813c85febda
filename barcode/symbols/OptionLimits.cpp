/*
 * Checks a description's options before encoding. CheckRanges tests each number against its limits
 * and returns the first failure's message. CheckOptions then compares the smallest symbol the
 * symbology can draw, SmallestLength modules times the module width, with the panel side it must
 * fit. An empty string means the options pass, and PanelAlong and PanelAcross give the panel's
 * sides for a rotation.
 */
#include "barcode/symbols/OptionLimits.h"

#include <string>

namespace {

std::string Str(int n)
{
    return std::to_string(n);
}

bool Turned(int rotation)
{
    return rotation == 90 || rotation == 270;
}

// The fewest modules along the symbol's length that the symbology ever draws: its start,
// one character, its check and stop characters (Interleaved 2 of 5 with its leading quiet
// modules); the 2D symbols' smallest size.
int SmallestLength(const SymbolDescription& spec)
{
    switch (spec.symbology) {
    case Symbology::Pdf417:
        // PDF417's width grows with its data columns, 17 modules each plus 69, so 2 columns make
        // 103 modules.
        return 17 * spec.options.columns + 69;
    case Symbology::QrCode:
        // A least version of 0 means any version and is measured as version 1: 21 modules.
        return 17 + 4 * (spec.options.leastVersion > 0 ? spec.options.leastVersion : 1);
    case Symbology::Itf:
        return 26;
    case Symbology::Code128:
        return 46;
    case Symbology::Gs1_128:
        return 57; // with FNC1
    case Symbology::Ean13:
    case Symbology::UpcA:
        return 95;
    case Symbology::Ean8:
        return 67;
    case Symbology::UpcE:
        return 51;
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix:
        return 10;
    case Symbology::Aztec:
        return 15;
    case Symbology::Code39:
        return 38;
    }
    // A symbology not named in the switch gets 0 and always passes the length check.
    return 0;
}

// "The module width is 1 to 4 pixels, not 7".
std::string Range(std::string_view what, int low, int high, std::string_view unit, int value)
{
    return std::string(what) + " " + Str(low) + " to " + Str(high) + std::string(unit) + ", not " +
           Str(value);
}

std::string CheckRanges(const SymbolDescription& spec)
{
    const Symbology s = spec.symbology;
    const SymbolOptions& o = spec.options;
    // The module width is checked first because PDF417's lowest row height below is derived from
    // it.
    if (o.moduleWidth < kMinModuleWidth || o.moduleWidth > kMaxModuleWidth)
        return Range("The module width is", kMinModuleWidth, kMaxModuleWidth, " pixels",
                     o.moduleWidth);
    if (o.rotation != 0 && o.rotation != 90 && o.rotation != 180 && o.rotation != 270)
        return "Rotation is 0, 90, 180 or 270 degrees, not " + Str(o.rotation);
    if (TakesOption(s, SymbolOption::BarHeight) &&
        (o.barHeight < kMinBarHeight || o.barHeight > kMaxBarHeight))
        return Range("The bar height is", kMinBarHeight, kMaxBarHeight, " pixels", o.barHeight);
    if (s == Symbology::Pdf417) {
        const int lowest = kPdf417MinRowModules * o.moduleWidth;
        if (o.rowHeight < lowest || o.rowHeight > kMaxPdf417RowHeight)
            return Range("A PDF417 row is", lowest, kMaxPdf417RowHeight,
                         " pixels high at " + Str(o.moduleWidth) + "-pixel modules", o.rowHeight);
        if (o.columns < 1 || o.columns > kMaxPdf417Columns)
            return Range("PDF417 takes", 1, kMaxPdf417Columns, " columns", o.columns);
        // PDF417 and Aztec accept kEcAutomatic besides their levels; QR Code has no automatic
        // level.
        if (o.errorCorrection != kEcAutomatic &&
            (o.errorCorrection < 0 || o.errorCorrection > kMaxPdf417Level))
            return Range("PDF417 error correction is level", 0, kMaxPdf417Level, " or automatic",
                         o.errorCorrection);
    }
    if (s == Symbology::QrCode) {
        if (o.errorCorrection < kQrLevelL || o.errorCorrection > kQrLevelH)
            return "QR Code error correction is level L, M, Q or H";
        // 0 stands for any version, which is why the message reads 1 to the maximum "or any".
        if (o.leastVersion < 0 || o.leastVersion > kMaxQrVersion)
            return Range("The least QR Code version is", 1, kMaxQrVersion, " or any",
                         o.leastVersion);
    }
    if (s == Symbology::Aztec && o.errorCorrection != kEcAutomatic &&
        (o.errorCorrection < kMinAztecLevel || o.errorCorrection > kMaxAztecLevel))
        return Range("Aztec error correction is level", kMinAztecLevel, kMaxAztecLevel,
                     " or automatic", o.errorCorrection);
    return {};
}

// "the panel's 320 px width" or, turned, its height.
std::string PanelSide(int extent, bool wide)
{
    return "the panel's " + Str(extent) + " px " + (wide ? "width" : "height");
}

} // namespace

// A linear symbol runs along the panel's width when upright and along its height when turned 90 or
// 270 degrees.
int PanelAlong(int rotation)
{
    return Turned(rotation) ? kPanelPixelsHigh : kPanelPixelsWide;
}

int PanelAcross(int rotation)
{
    return Turned(rotation) ? kPanelPixelsWide : kPanelPixelsHigh;
}

std::string CheckOptions(const SymbolDescription& spec)
{
    if (std::string range = CheckRanges(spec); !range.empty()) return range;

    const Symbology s = spec.symbology;
    const SymbolOptions& o = spec.options;
    const std::string name(SymbologyName(s));
    const int modules = SmallestLength(spec);
    // The product is taken in long long; for example, EAN-13's 95 modules at 4-pixel modules give
    // 380.
    const long long pixels = static_cast<long long>(modules) * o.moduleWidth;
    const std::string at = ": " + std::to_string(pixels) + " px at " + Str(o.moduleWidth) +
                           "-pixel modules, more than ";
    // Square symbols: the smaller side of the panel is the limit, whichever way they turn.
    if (!IsLinear(s) && s != Symbology::Pdf417) {
        if (pixels > kPanelPixelsHigh) {
            const std::string what = s == Symbology::QrCode
                                         ? "QR Code version " + Str(o.leastVersion)
                                         : name + " at its smallest";
            return what + " is " + Str(modules) + " modules wide" + at +
                   PanelSide(kPanelPixelsHigh, false);
        }
        return {};
    }
    const int along = PanelAlong(o.rotation);
    // Linear symbols and PDF417 are measured along the side the rotation picks. EAN-13 at 4-pixel
    // modules (380 px) is refused whenever that side is shorter, and the message names width or
    // height accordingly.
    if (pixels > along) {
        const std::string what =
            s == Symbology::Pdf417
                ? "PDF417 with " + Str(o.columns) + " columns is " + Str(modules) + " modules wide"
                : name + " is at least " + Str(modules) + " modules long";
        return what + at + PanelSide(along, along == kPanelPixelsWide);
    }
    return {};
}
