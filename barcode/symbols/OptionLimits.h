#pragma once
// The ranges of the symbol options, and the options that could never give a symbol on the
// 320 x 240 panel. A symbol that is merely too large for its data is drawn and reported as
// cut (SymbolPlacement.h); these are refused before anything is encoded.
#include "barcode/symbols/SymbolDescription.h"

#include <string>

constexpr int kPanelPixelsWide = 320;
constexpr int kPanelPixelsHigh = 240;

constexpr int kMinModuleWidth = 1;
constexpr int kMaxModuleWidth = 4;
constexpr int kMinBarHeight = 8;
// The placement keeps a symbol's bottom at row 238 at the lowest: bars of 200 pixels leave
// room for a line of text under them.
constexpr int kMaxBarHeight = 200;
// PDF417 rows are at least three modules high; the encoder makes 6 rows or more, and 6 rows
// of 32 pixels keep clear of the panel's bottom rows.
constexpr int kPdf417MinRowModules = 3;
constexpr int kMaxPdf417RowHeight = 32;
// The rows the placement asks PDF417 for, and the most it ever has.
constexpr int kPdf417PlacedRows = 6;
constexpr int kMaxPdf417Columns = 30;
constexpr int kMaxQrVersion = 40;
constexpr int kMaxPdf417Level = 8;
constexpr int kMinAztecLevel = 1;
constexpr int kMaxAztecLevel = 4;

// Empty when the options that apply to the symbology are in range and its smallest symbol
// fits the panel at them; otherwise the limit they break, for example "EAN-13 is at least 95
// modules long: 380 px at 4-pixel modules, more than the panel's 320 px width".
std::string CheckOptions(const SymbolDescription& spec);

// The panel's extent along a symbol's length (its rows, or its bars side by side) and
// across it, for the rotation.
int PanelAlong(int rotation);
int PanelAcross(int rotation);
