#pragma once
// The items a screen is made of. An item is a value: its kind, with everything that kind
// needs to be drawn again (a symbol's data, a picture's file and import settings, a bitmap's
// pixels), its position and its blend. Items are copied and compared as values and printed
// in test messages; what an item makes of its value in order to be drawn (an encoded
// symbol, a converted picture) is kept beside it and is no part of that value.
//
// Screens hold items through shared pointers to const (ItemRef): the screens of the history
// share them instead of copying them.
//
// The kinds, and what the position `at` means for each:
//   FigureItem   the figure a drag with a drawing tool leaves: the drag starts at `at`
//   TextItem     a text, its box's top-left corner at `at`: in the built-in font by default
//                (one line of it drawn exactly as the text preview draws it), or in any
//                installed font, size and style, several lines aligned and wrapped
//   Pdf417Item, QrItem, ItfItem
//                a symbol drawn as the placement preview of its mode draws it, at `at` as
//                typed; the mode's placement rules may move it back onto the panel
//   SymbolItem   a symbol of any symbology with its options (module width, rotation, error
//                correction, ...), the box's top-left corner at `at` as typed, placed by the
//                same rules (PDF417's, Interleaved 2 of 5's, QR Code's for the others)
//   PictureItem  a picture file converted by the picture import, its top-left corner at `at`
//   BitmapItem   a loaded document or fetched icon, a bitmap file or a raw panel file, its
//                top-left corner at `at`
// Each kind is a struct of its own, so that a kind takes new options without touching the
// others.
#include "barcode/symbols/EncodeSymbol.h"
#include "barcode/symbols/SymbolDescription.h"
#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"
#include "picture/MonoPicture.h"
#include "picture/PictureOptions.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/DerivedCache.h"
#include "screen/SharedValue.h"
#include "text/FontChoice.h"
#include "text/TextLayout.h"
#include "text/TextOptions.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class CBarcode;
struct QrDrawing;
struct ItfDrawing;

// How an item meets what lies beneath it.
enum class Blend
{
    Ink,    // its black is added to what is beneath (black wins), as every commit does
    Opaque, // its box, with the quiet zone its symbology asks for, is whitened first
};

enum class FigureShape
{
    Rectangle,       // outlined, corners kept as dragged
    FilledRectangle, // corners ordered
    Ellipse,         // outlined, corners ordered
    FilledEllipse,   // corners ordered
    Line,            // from the drag's start to its end
};

struct FigureItem
{
    FigureShape shape = FigureShape::Rectangle;
    Point release; // where the drag ended, counted from where it began (the item's position)

    friend bool operator==(const FigureItem&, const FigureItem&) = default;
};

// What a text was set from.
struct TextLayoutKey
{
    std::string text;
    FontChoice font;
    TextOptions options;

    friend bool operator==(const TextLayoutKey&, const TextLayoutKey&) = default;
};

struct TextItem
{
    TextItem() = default;
    // A text in the built-in font with the default options.
    TextItem(std::string text) : text(std::move(text)) {}

    // UTF-8 in an installed font; in the built-in font its bytes, a byte without a glyph
    // leaving a gap. '\n' begins a new line.
    std::string text;
    FontChoice font;     // the built-in glyph font unless set
    TextOptions options; // alignment, line spacing, wrap width
    // The window's text box: one line, whatever it holds; a '\n' pasted into it is a byte
    // like any other, drawn as the built-in font draws it.
    bool oneLine = false;
    DerivedCache<TextLayoutKey, LaidOutText> layout;

    // One line in the built-in font with the default options: drawn exactly as the text
    // preview draws it.
    bool IsPreviewText() const;

    friend bool operator==(const TextItem&, const TextItem&) = default;
};

struct Pdf417Item
{
    std::string data;
    DerivedCache<std::string, CBarcode> symbol;

    friend bool operator==(const Pdf417Item&, const Pdf417Item&) = default;
};

struct QrItem
{
    std::string data;
    DerivedCache<std::string, QrDrawing> symbol;

    friend bool operator==(const QrItem&, const QrItem&) = default;
};

struct ItfItem
{
    std::string digits;
    DerivedCache<std::string, ItfDrawing> strip;

    friend bool operator==(const ItfItem&, const ItfItem&) = default;
};

// What a symbol was encoded from: its description and the font of the text under its bars.
struct SymbolKey
{
    SymbolDescription spec;
    FontChoice textFont;

    friend bool operator==(const SymbolKey&, const SymbolKey&) = default;
};

struct SymbolItem
{
    SymbolDescription spec;
    FontChoice textFont; // the text under linear bars; the built-in glyph font unless set
    DerivedCache<SymbolKey, SymbolResult> encoded;

    friend bool operator==(const SymbolItem&, const SymbolItem&) = default;
};

// A picture file as it was read: its name (which gives the format when the content does
// not) and its bytes.
struct PictureSource
{
    std::string fileName;
    std::vector<std::uint8_t> bytes;

    friend bool operator==(const PictureSource&, const PictureSource&) = default;
};

// A picture converted to one bit, or why it could not be, and its pixels made ready for
// placement as the window places an imported picture (in the top-left corner of a frame,
// which is all the placement draws of it).
struct ConvertedPicture
{
    MonoPicture picture;
    std::string error;
    PanelFrame placement{};
};

// What a conversion was made from: the very source held (not a copy of it; the key does not
// keep it alive) and the settings.
struct PictureConversionKey
{
    std::weak_ptr<const PictureSource> source;
    PictureOptions options;

    friend bool operator==(const PictureConversionKey& a, const PictureConversionKey& b)
    {
        return !a.source.owner_before(b.source) && !b.source.owner_before(a.source) &&
               a.options == b.options;
    }
};

struct PictureItem
{
    SharedValue<PictureSource> source;
    PictureOptions options; // the import's settings, fitting mode included
    DerivedCache<PictureConversionKey, ConvertedPicture> converted;

    friend bool operator==(const PictureItem&, const PictureItem&) = default;
};

// Where a bitmap came from; it says how the window draws it.
enum class BitmapSource
{
    Document,   // a picture document: drawn as the window draws a loaded one
    Icon,       // an icon fetched from the board: drawn as a loaded document
    BitmapFile, // a Windows bitmap file, one bit a pixel, any size
    RawPanel,   // a raw panel file: a whole screen, drawn as a bitmap file
};

struct SameDocument
{
    bool operator()(const ZelDocument& a, const ZelDocument& b) const;
};
struct SameBitmap
{
    bool operator()(const Bitmap& a, const Bitmap& b) const;
};

struct BitmapItem
{
    BitmapSource source = BitmapSource::Document;
    // Documents and icons: the rectangle they were saved at and their rows.
    SharedValue<ZelDocument, SameDocument> document;
    // Bitmap files and raw panel files: their pixels, one bit a pixel.
    SharedValue<Bitmap, SameBitmap> pixels;

    friend bool operator==(const BitmapItem&, const BitmapItem&) = default;
};

using ItemKind = std::variant<FigureItem, TextItem, Pdf417Item, QrItem, ItfItem, PictureItem,
                              BitmapItem, SymbolItem>;

struct ScreenItem
{
    Point at;
    Blend blend = Blend::Ink;
    ItemKind kind;
    // A template's text or data holds variables, {name}, filled in before it is drawn
    // (screen/Variables.h); any other item's text or data is drawn as typed, braces included.
    bool isTemplate = false;

    friend bool operator==(const ScreenItem&, const ScreenItem&) = default;
};

using ItemRef = std::shared_ptr<const ScreenItem>;

// The item, to be held by screens.
ItemRef ShareItem(ScreenItem item);

// The drawing tool (its button's id) whose drag leaves the shape, and the shape a tool's drag
// leaves (none for the pixel toggler and no tool).
int ToolOfFigureShape(FigureShape shape);
std::optional<FigureShape> FigureShapeOfTool(int tool);
// The figure a drag from `from` to `to` leaves (ink).
ScreenItem FigureBetween(FigureShape shape, Point from, Point to);

// A short name of the item's kind: "rect", "fill-rect", "ellipse", "fill-ellipse", "line",
// "text", "pdf417", "qr", "itf", "picture", "document", "icon", "bitmap-file", "raw-panel";
// a symbol item by its symbology: "code128", "gs1-128", "ean13", "ean8", "upca", "upce",
// "datamatrix", "gs1-datamatrix", "aztec", "code39" (and "pdf417", "qr", "itf").
const char* ItemKindName(const ScreenItem& item);
const char* BlendName(Blend blend);

std::ostream& operator<<(std::ostream& out, Blend blend);
std::ostream& operator<<(std::ostream& out, const ScreenItem& item);
std::ostream& operator<<(std::ostream& out, const ItemRef& item);
