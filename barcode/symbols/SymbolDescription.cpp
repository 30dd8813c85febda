/*
 * Sets each symbology's starting options, decides which options apply to which symbology, and
 * prints a description. The printer asks TakesOption about each option, so an option that does not
 * apply is left out whatever value it holds.
 */
#include "barcode/symbols/SymbolDescription.h"

#include <ostream>

SymbolOptions DefaultOptions(Symbology symbology)
{
    // The options start from the struct's defaults (2-pixel modules, 60-pixel bars, 8-pixel rows,
    // 4 columns, automatic level), and only the differences are set below.
    SymbolOptions options;
    switch (symbology) {
    case Symbology::QrCode:
        options.moduleWidth = 4;
        // QR Code gets a real level rather than kEcAutomatic, because EncodeQrGrid refuses any
        // level outside kQrLevelL to kQrLevelH.
        options.errorCorrection = kQrLevelH;
        break;
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix:
    case Symbology::Aztec:
        options.moduleWidth = 4;
        break;
    case Symbology::Ean13:
    case Symbology::Ean8:
    case Symbology::UpcA:
    case Symbology::UpcE:
        options.humanReadable = true;
        break;
    // PDF417, Interleaved 2 of 5, Code 128, GS1-128 and Code 39 keep every default.
    default:
        break;
    }
    return options;
}

SymbolDescription MakeSymbolDescription(Symbology symbology, std::string data)
{
    return SymbolDescription{symbology, std::move(data), DefaultOptions(symbology)};
}

bool TakesOption(Symbology symbology, SymbolOption option)
{
    switch (option) {
    case SymbolOption::ModuleWidth:
    case SymbolOption::Rotation:
        return true;
    case SymbolOption::BarHeight:
    case SymbolOption::HumanReadableText:
        return IsLinear(symbology);
    case SymbolOption::RowHeight:
    case SymbolOption::Columns:
        return symbology == Symbology::Pdf417;
    case SymbolOption::ErrorCorrection:
        return symbology == Symbology::Pdf417 || symbology == Symbology::QrCode ||
               symbology == Symbology::Aztec;
    case SymbolOption::LeastVersion:
        return symbology == Symbology::QrCode;
    }
    // Only an option value outside the enumerators gets here, and it applies to nothing.
    return false;
}

std::ostream& operator<<(std::ostream& out, Symbology symbology)
{
    return out << SymbologyName(symbology);
}

std::ostream& operator<<(std::ostream& out, const SymbolDescription& spec)
{
    const Symbology s = spec.symbology;
    const SymbolOptions& o = spec.options;
    out << s << " \"" << spec.data << "\" module " << o.moduleWidth;
    if (TakesOption(s, SymbolOption::BarHeight)) out << ", bar " << o.barHeight;
    if (TakesOption(s, SymbolOption::RowHeight)) out << ", row " << o.rowHeight;
    if (TakesOption(s, SymbolOption::Columns)) out << ", columns " << o.columns;
    if (TakesOption(s, SymbolOption::ErrorCorrection)) {
        out << ", ec ";
        // A QR Code level in range prints as its letter, so kQrLevelQ (2) indexes "LMQH" to 'Q'.
        // Any other value prints as a number, which keeps the index in range.
        if (o.errorCorrection == kEcAutomatic)
            out << "auto";
        else if (s == Symbology::QrCode && o.errorCorrection >= kQrLevelL &&
                 o.errorCorrection <= kQrLevelH)
            out << "LMQH"[o.errorCorrection];
        else
            out << o.errorCorrection;
    }
    if (TakesOption(s, SymbolOption::LeastVersion)) out << ", version " << o.leastVersion;
    // Module width and rotation are printed unconditionally because TakesOption accepts them for
    // every symbology.
    out << ", rotation " << o.rotation;
    if (TakesOption(s, SymbolOption::HumanReadableText))
        out << (o.humanReadable ? ", text" : ", no text");
    return out;
}
