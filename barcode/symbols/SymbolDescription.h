#pragma once
// What a placed symbol is: its symbology, its data and the options it is drawn with. A
// plain value: copied, compared and printed like any other.
#include "barcode/symbols/Symbology.h"

#include <iosfwd>
#include <string>

// Error correction left to the encoder: PDF417 chooses from the amount of data, Aztec takes
// 23 % plus 3 codewords.
constexpr int kEcAutomatic = -1;
// QR Code's levels, in errorCorrection.
constexpr int kQrLevelL = 0;
constexpr int kQrLevelM = 1;
constexpr int kQrLevelQ = 2;
constexpr int kQrLevelH = 3;

// Each option applies to some symbologies only (TakesOption); the others ignore it.
enum class SymbolOption
{
    ModuleWidth,       // every symbology
    BarHeight,         // linear symbols
    RowHeight,         // PDF417
    Rotation,          // every symbology
    HumanReadableText, // linear symbols
    ErrorCorrection,   // PDF417, QR Code, Aztec
    Columns,           // PDF417
    LeastVersion,      // QR Code
};

struct SymbolOptions
{
    int moduleWidth = 2;                // panel pixels a module (a narrow bar), 1 to 4
    int barHeight = 60;                 // pixels, linear symbols
    int rowHeight = 8;                  // pixels a row, PDF417
    int rotation = 0;                   // degrees clockwise: 0, 90, 180 or 270
    bool humanReadable = false;         // the data as text under the bars, linear symbols
    int errorCorrection = kEcAutomatic; // PDF417 level 0 to 8, QR Code kQrLevelL to
                                        // kQrLevelH, Aztec level 1 to 4; or kEcAutomatic
    int columns = 4;                    // PDF417 data columns, 1 to 30
    int leastVersion = 0;               // QR Code: the smallest version to use, 1 to 40; 0 any

    friend bool operator==(const SymbolOptions&, const SymbolOptions&) = default;
};

struct SymbolDescription
{
    Symbology symbology = Symbology::Pdf417;
    std::string data; // as typed (UTF-8); GS1 symbologies in bracketed form
    SymbolOptions options;

    friend bool operator==(const SymbolDescription&, const SymbolDescription&) = default;
};

// The options a symbology starts with. PDF417, QR Code and Interleaved 2 of 5 start with the
// symbols the placement has always drawn: PDF417 2-pixel modules in 8-pixel rows, 4 columns,
// level from the data; QR Code 4-pixel modules at level H, any version; Interleaved 2 of 5
// 2-pixel modules, 60 pixels high, no text. The other linear symbols are drawn like
// Interleaved 2 of 5, EAN and UPC with their digits under the bars as their standard asks;
// Data Matrix and Aztec with 4-pixel modules as QR Code.
SymbolOptions DefaultOptions(Symbology symbology);
SymbolDescription MakeSymbolDescription(Symbology symbology, std::string data);

bool TakesOption(Symbology symbology, SymbolOption option);

// Code 128 "ABC" module 2, bar 60, rotation 0, no text: the options that apply only.
std::ostream& operator<<(std::ostream& out, const SymbolDescription& spec);
std::ostream& operator<<(std::ostream& out, Symbology symbology);
