#pragma once
// Where barcodes and text lines are placed on the 320 x 240 canvas: the modes of the
// placement radio buttons, the position each mode starts from, the size each symbol is
// drawn at, and the rules that keep a symbol on the canvas.
#include "platform/raster/RasterGeometry.h"

// The dialog's m_nMode: what the next placed item is. A drawing tool sets kModeTool.
constexpr int kModeTool = -1;
constexpr int kModePdf417 = 0;
constexpr int kModeQrCode = 1;
constexpr int kModeItf = 2;
constexpr int kModeText = 3;
constexpr int kModeImages = 4;
// A symbol of any symbology, chosen from a list, with its options.
constexpr int kModeSymbol = 5;

// The modes whose item is typed into the barcode text box.
constexpr bool IsTypedMode(int mode)
{
    return (mode >= kModePdf417 && mode <= kModeText) || mode == kModeSymbol;
}

// The position text a mode starts from when it is chosen; null for a mode that keeps the
// position it finds (Images).
const char* DefaultCoords(int mode);

// PDF417: 2 x 8 pixels a module (one bitmap row per symbol row); the bitmap is the symbol
// padded with white to a whole number of bytes plus one.
constexpr int kPdf417ModuleWidth = 2;
constexpr int kPdf417RowHeight = 8;
constexpr int Pdf417BitmapWidth(int modules)
{
    return (modules / 8 + 1) * 8;
}

// QR Code: 4 x 4 pixels a module.
constexpr int kQrModuleSize = 4;

// Interleaved 2 of 5: the first 180 modules of the strip, 2 pixels a module, 60 pixels
// high. The position is kept within a 20 x 20 box, not the strip's size.
constexpr int kItfDrawnModules = 180;
constexpr int kItfModuleWidth = 2;
constexpr int kItfHeight = 60;
constexpr int kItfPlacementBox = 20;

// The position a symbol is drawn at, from the typed one. Each rule applies its bounds in
// a fixed order, so a symbol larger than the canvas still has a definite place.
//   PDF417 of `rows` rows: only y moves; above -280 it comes to -260, and a symbol that
//   would reach below row 238 moves up so that it ends there (unless y is -280 to -260).
Point PlacePdf417(Point at, int rows);
//   QR Code of `modules` modules (drawn `modules` x 4 pixels square): x, y at least 0, then
//   the symbol ends at column 319 and row 238 at the latest.
Point PlaceQr(Point at, int modules);
//   Interleaved 2 of 5: x at least 0, y at least 1, x at most 299, y at most 218.
Point PlaceItf(Point at);
// The same rules for a drawn size of any option: PDF417 `height` pixels high; any box by the
// QR Code rule.
Point PlacePdf417Height(Point at, long long height);
Point PlaceBox(Point at, long long width, long long height);

// The box an item drawn with its top-left corner at `at` covers; far edges beyond the range
// of int stop at its end. Empty for an empty size.
Rect ItemArea(Point at, long long width, long long height);
// The drawn sizes of the symbols.
constexpr int Pdf417DrawnWidth(int modules)
{
    return kPdf417ModuleWidth * Pdf417BitmapWidth(modules);
}
constexpr int kItfDrawnWidth = kItfModuleWidth * kItfDrawnModules; // 360
