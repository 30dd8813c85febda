#pragma once
// What the symbol and picture items make of their values to be drawn, kept in the item's
// cache (DerivedCache) from the first use on: the PDF417 figure of the data, the QR Code's
// module frame, the Interleaved 2 of 5 strip, the converted picture. Each is made exactly as
// the window's placement preview and picture import make it.
#include "barcode/Barcode.h"
#include "picture/PictureImport.h"
#include "platform/raster/Bitmap.h"
#include "screen/ScreenItem.h"

#include <memory>

// The QR Code of the data in the top-left corner of a white 320 x 240 frame, as the preview
// draws its modules; no modules when the library made no symbol.
struct QrDrawing
{
    int modules = 0; // the symbol's width in modules; 0: no symbol
    Bitmap frame;
};

// The Interleaved 2 of 5 strip of the digits, in row 0 of a white 320 x 240 frame; invalid
// when the encoder refused the digits.
struct ItfDrawing
{
    bool valid = false;
    Bitmap strip;
    int firstBar = 0; // the first and last black module of the strip
    int lastBar = 0;
};

// What draws the text under linear bars in font: the built-in glyph font's line, or a line
// set in an installed font.
TextLineRenderer LineRendererFor(const FontChoice& font);

// The PDF417 figure of the data, with the preview's settings; without a bit matrix when no
// symbol can be made of it (an empty text, too much data).
std::shared_ptr<const CBarcode> Pdf417Of(const Pdf417Item& item);
std::shared_ptr<const QrDrawing> QrOf(const QrItem& item);
std::shared_ptr<const ItfDrawing> ItfOf(const ItfItem& item);
// The symbol encoded from the item's description, the text under linear bars in its font;
// without a symbol (and with the message why) when the data or options are refused.
std::shared_ptr<const SymbolResult> SymbolOf(const SymbolItem& item);
// The text set in its font with its options; not drawable (with the message why) when it
// cannot be set.
std::shared_ptr<const LaidOutText> LayoutOf(const TextItem& item);
// The picture converted with the item's settings.
std::shared_ptr<const ConvertedPicture> ConvertedOf(const PictureItem& item);

// A picture item of an open picture and the import's settings: the picture's file (its name
// and bytes) with the settings, converted by this import and kept as the item's conversion.
PictureItem MakePictureItem(PictureImport& import, const PictureOptions& options);
