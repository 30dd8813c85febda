#pragma once
// Every symbology the program draws, its name as users read it, and what kind of symbol it
// makes. PDF417, Interleaved 2 of 5 and QR Code come from the program's own encoders and
// libqrencode; the others from libzint.
#include <array>
#include <optional>
#include <string_view>

enum class Symbology
{
    Pdf417,
    QrCode,
    Itf,
    Code128,
    Gs1_128,
    Ean13,
    Ean8,
    UpcA,
    UpcE,
    DataMatrix,
    Gs1DataMatrix,
    Aztec,
    Code39,
};

inline constexpr std::array kAllSymbologies = {
    Symbology::Pdf417,  Symbology::QrCode,     Symbology::Itf,           Symbology::Code128,
    Symbology::Gs1_128, Symbology::Ean13,      Symbology::Ean8,          Symbology::UpcA,
    Symbology::UpcE,    Symbology::DataMatrix, Symbology::Gs1DataMatrix, Symbology::Aztec,
    Symbology::Code39,
};

// "Code 128", "EAN-13", "Interleaved 2 of 5", ...: the name messages use.
std::string_view SymbologyName(Symbology symbology);

// One row of bars, drawn as tall as the bar height; the rest are grids of square modules
// (PDF417: rows of the row height).
bool IsLinear(Symbology symbology);

// The data is GS1 element strings in bracketed form: [01]09501101530003[17]250101.
bool TakesGs1Data(Symbology symbology);

// The short name the command line and design files use: "pdf417", "qr", "itf", "code128",
// "gs1-128", "ean13", "ean8", "upca", "upce", "datamatrix", "gs1-datamatrix", "aztec",
// "code39".
std::string_view SymbologyKey(Symbology symbology);
// The symbology of a short name; nothing for a name that is none.
std::optional<Symbology> SymbologyOfKey(std::string_view key);
