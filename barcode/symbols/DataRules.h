#pragma once
// The rules each symbology sets for its data, for the window to mark data while it is typed
// and to refuse it at Commit, and for the command line to refuse it, with the same words.
#include "barcode/symbols/DataVerdict.h"
#include "barcode/symbols/SymbolDescription.h"

#include <string_view>

// The symbology's own rules on the data alone: characters, lengths, check digits, the GS1
// bracketed form. Cheap enough for every key press.
//   EAN-13 12 or 13 digits, EAN-8 7 or 8, UPC-A 11 or 12, UPC-E 7 or 8 starting with its
//   number system 0 or 1: a typed check digit must be right, a missing one is added.
//   Interleaved 2 of 5: digits, at most 98. Code 39: A-Z, 0-9, - . $ / + % and space, at
//   most 85. GS1-128 and GS1 Data Matrix: Gs1Syntax.h. The others: anything but nothing (QR
//   Code: no zero byte).
DataVerdict CheckDataRules(Symbology symbology, std::string_view data);

// The rules, then, when they pass and the options are in range, a trial encoding that finds
// what only the encoder knows: more data than the largest symbol holds, characters Code 128
// cannot carry, the rules of GS1's application identifiers.
DataVerdict JudgeData(const SymbolDescription& spec);
