/*
 * Maps each symbology to the name users read and to its short key, sorts the symbologies into
 * linear and grid kinds, and reads a key back. SymbologyOfKey finds a symbology by comparing
 * SymbologyKey of each entry of kAllSymbologies, so it can only return symbologies listed there.
 * If two entries shared a key, the first in the array would win.
 */
#include "barcode/symbols/Symbology.h"

std::string_view SymbologyName(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Pdf417:
        return "PDF417";
    case Symbology::QrCode:
        return "QR Code";
    case Symbology::Itf:
        return "Interleaved 2 of 5";
    case Symbology::Code128:
        return "Code 128";
    case Symbology::Gs1_128:
        return "GS1-128";
    case Symbology::Ean13:
        return "EAN-13";
    case Symbology::Ean8:
        return "EAN-8";
    case Symbology::UpcA:
        return "UPC-A";
    case Symbology::UpcE:
        return "UPC-E";
    case Symbology::DataMatrix:
        return "Data Matrix";
    case Symbology::Gs1DataMatrix:
        return "GS1 Data Matrix";
    case Symbology::Aztec:
        return "Aztec";
    case Symbology::Code39:
        return "Code 39";
    }
    // Only a value outside the enumerators gets "?". Such a value is not in kAllSymbologies, so
    // SymbologyOfKey("?") finds nothing.
    return "?";
}

bool IsLinear(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Itf:
    case Symbology::Code128:
    case Symbology::Gs1_128:
    case Symbology::Ean13:
    case Symbology::Ean8:
    case Symbology::UpcA:
    case Symbology::UpcE:
    case Symbology::Code39:
        return true;
    // PDF417, QR Code, both Data Matrix kinds and Aztec are grids, even though PDF417 is drawn in
    // rows.
    default:
        return false;
    }
}

bool TakesGs1Data(Symbology symbology)
{
    // Only these two symbologies read bracketed GS1 element strings; GS1-128 is linear and GS1
    // Data Matrix is a grid.
    return symbology == Symbology::Gs1_128 || symbology == Symbology::Gs1DataMatrix;
}

std::string_view SymbologyKey(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Pdf417:
        return "pdf417";
    case Symbology::QrCode:
        return "qr";
    case Symbology::Itf:
        return "itf";
    case Symbology::Code128:
        return "code128";
    case Symbology::Gs1_128:
        return "gs1-128";
    case Symbology::Ean13:
        return "ean13";
    case Symbology::Ean8:
        return "ean8";
    case Symbology::UpcA:
        return "upca";
    case Symbology::UpcE:
        return "upce";
    case Symbology::DataMatrix:
        return "datamatrix";
    case Symbology::Gs1DataMatrix:
        return "gs1-datamatrix";
    case Symbology::Aztec:
        return "aztec";
    case Symbology::Code39:
        return "code39";
    }
    return "?";
}

std::optional<Symbology> SymbologyOfKey(std::string_view key)
{
    // The match is exact and case-sensitive: "qr" gives QR Code and "QR" gives nothing.
    for (const Symbology symbology : kAllSymbologies)
        if (SymbologyKey(symbology) == key) return symbology;
    return std::nullopt;
}
