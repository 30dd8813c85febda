#pragma once
// From a symbol's description to its raster: the one road every symbology takes, in both
// front ends.
#include "barcode/symbols/EncodedSymbol.h"
#include "barcode/symbols/SymbolDescription.h"
#include "barcode/symbols/TextLine.h"

#include <optional>
#include <string>

struct SymbolResult
{
    std::optional<EncodedSymbol> symbol;
    // Why there is no symbol: the option limit, the data rule or what the encoder refused.
    std::string message;
    // The check digits the symbology added to the data as typed (DataVerdict::added).
    std::string added;

    bool Ok() const { return symbol.has_value(); }
};

// Checks the options (OptionLimits.h) and the data (DataRules.h: incomplete data is refused
// with its rule too), encodes, scales every module to whole panel pixels, puts the text under
// linear bars when asked (drawn by drawText, centred under them; the box widens when the text
// is wider than the bars), and turns the whole clockwise. A linear symbol whose bars and text
// are taller than the panel at the rotation can never fit and is refused.
SymbolResult EncodeSymbol(const SymbolDescription& spec,
                          const TextLineRenderer& drawText = DrawGlyphLine);

// Pixels between the bars and the text under them.
constexpr int kTextGap = 2;
