#pragma once
// Each symbology's encoder, giving its module grid: the program's own PDF417 and
// Interleaved 2 of 5 encoders, libqrencode for QR Code, libzint for the rest. They take data
// that has passed the symbology's rules (DataRules.h) and options in range (OptionLimits.h);
// what they still refuse (more data than the largest symbol holds) comes back as a message.
#include "barcode/symbols/ModuleGrid.h"
#include "barcode/symbols/SymbolDescription.h"

#include <string_view>

// Sized as the placement has always asked: the columns kept and 6 rows while the codewords
// fit (then rows, and past 90 rows columns, grow), the level from the data unless given.
EncodedGrid EncodePdf417Grid(std::string_view data, const SymbolOptions& options);
// The smallest version from the least one that holds the text at the level, 8-bit mode as
// the hint, case-sensitive.
EncodedGrid EncodeQrGrid(std::string_view data, const SymbolOptions& options);
// The strip with its four leading quiet modules, start, digit pairs and stop; an odd count
// of digits gets a leading 0, which the text shows.
EncodedGrid EncodeItfGrid(std::string_view data);
EncodedGrid EncodeZintGrid(Symbology symbology, std::string_view data,
                           const SymbolOptions& options);

// The encoder of the description's symbology.
EncodedGrid EncodeGrid(const SymbolDescription& spec);
