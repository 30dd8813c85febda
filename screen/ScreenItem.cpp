/*
 * Names, compares and prints screen items. Each kind gets a short name shared by ItemKindName and
 * the printed form. Documents and bitmaps are compared by content, and figure shapes map to
 * drawing tools and back. operator<< writes one line for each item with its position, details of
 * its kind, blend and template mark, cutting long texts and showing bitmap contents as a
 * fingerprint so the line stays short.
 */
#include "screen/ScreenItem.h"

#include "res/ResourceIds.h"
#include "screen/Overloaded.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <ostream>

namespace {

const char* FigureName(FigureShape shape)
{
    switch (shape) {
    case FigureShape::Rectangle:
        return "rect";
    case FigureShape::FilledRectangle:
        return "fill-rect";
    case FigureShape::Ellipse:
        return "ellipse";
    case FigureShape::FilledEllipse:
        return "fill-ellipse";
    case FigureShape::Line:
        return "line";
    }
    // Reached only for a value outside the listed shapes.
    return "figure";
}

const char* BitmapName(BitmapSource source)
{
    switch (source) {
    case BitmapSource::Document:
        return "document";
    case BitmapSource::Icon:
        return "icon";
    case BitmapSource::BitmapFile:
        return "bitmap-file";
    case BitmapSource::RawPanel:
        return "raw-panel";
    }
    return "bitmap";
}

// A short fingerprint of pixels, so that two bitmaps that differ print differently.
std::uint32_t Fingerprint(const std::uint8_t* bytes, std::size_t count)
{
    // Each byte is folded in by XOR and the hash is then multiplied, wrapping at 32 bits; being a
    // hash, two bitmaps that print the same fingerprint can still differ.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

// A text as C++ would spell it, cut after 40 bytes.
void PrintText(std::ostream& out, const std::string& text)
{
    constexpr std::size_t kShown = 40;
    out << '"';
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Bytes are read unsigned so that a byte of 0x80 and up prints as \x80, not as a negative
        // number; a quote or a backslash gets a backslash before it, and other printable ASCII
        // goes as it is.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (c >= 32 && c < 127)
            out << c;
        else
            out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int(c) << std::dec
                << std::setfill(' ');
    }
    out << '"';
    // For a 50-byte text the first 40 bytes are shown, then ... (50 bytes).
    if (text.size() > kShown) out << "... (" << text.size() << " bytes)";
}

} // namespace

bool SameDocument::operator()(const ZelDocument& a, const ZelDocument& b) const
{
    // Only the rectangle and the packed rows are compared; other header fields, such as its type,
    // may differ between equal documents.
    return a.header.left == b.header.left && a.header.top == b.header.top &&
           a.header.right == b.header.right && a.header.bottom == b.header.bottom &&
           a.packed == b.packed;
}

bool SameBitmap::operator()(const Bitmap& a, const Bitmap& b) const
{
    // The sizes in bytes are checked before memcmp, so both buffers are read for the same length.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           a.BitsPerPixel() == b.BitsPerPixel() && a.SizeInBytes() == b.SizeInBytes() &&
           std::memcmp(a.Bits(), b.Bits(), a.SizeInBytes()) == 0;
}

bool TextItem::IsPreviewText() const
{
    // Preview text is in the built-in font with default options and is either marked one line or
    // free of line breaks; operator<< then leaves out the font and options.
    return font.IsBuiltIn() && options == TextOptions{} &&
           (oneLine || text.find('\n') == std::string::npos);
}

int ToolOfFigureShape(FigureShape shape)
{
    switch (shape) {
    case FigureShape::Rectangle:
        return IDC_BUTTON_DRAW_OPEN_RECT;
    case FigureShape::FilledRectangle:
        return IDC_BUTTON_DRAW_FILLED_RECT;
    case FigureShape::Ellipse:
        return IDC_BUTTON_DRAW_OPEN_ELLIPSE;
    case FigureShape::FilledEllipse:
        return IDC_BUTTON_DRAW_FILLED_ELLIPSE;
    case FigureShape::Line:
        return IDC_BUTTON_DRAW_LINE;
    }
    // 0 for a shape outside the listed ones.
    return 0;
}

std::optional<FigureShape> FigureShapeOfTool(int tool)
{
    // Searches the shapes for one whose tool matches; a tool no shape uses gives no value.
    for (const FigureShape shape :
         {FigureShape::Rectangle, FigureShape::FilledRectangle, FigureShape::Ellipse,
          FigureShape::FilledEllipse, FigureShape::Line})
        if (ToolOfFigureShape(shape) == tool) return shape;
    return std::nullopt;
}

ScreenItem FigureBetween(FigureShape shape, Point from, Point to)
{
    // The release is stored as the offset from the start: from (10, 20) to (50, 5) gives release
    // (40, -15); the figure blends as ink.
    return ScreenItem{from, Blend::Ink, FigureItem{shape, Point{to.x - from.x, to.y - from.y}},
                      false};
}

ItemRef ShareItem(ScreenItem item)
{
    // The item is moved into a shared const object, so screens holding it share one copy that none
    // of them can change.
    return std::make_shared<const ScreenItem>(std::move(item));
}

const char* ItemKindName(const ScreenItem& item)
{
    // A symbol item is named by its symbology's key and a bitmap by its source, so names differ
    // within one kind of item.
    return std::visit(Overloaded{
                          [](const FigureItem& f) { return FigureName(f.shape); },
                          [](const TextItem&) { return "text"; },
                          [](const Pdf417Item&) { return "pdf417"; },
                          [](const QrItem&) { return "qr"; },
                          [](const ItfItem&) { return "itf"; },
                          [](const PictureItem&) { return "picture"; },
                          [](const BitmapItem& b) { return BitmapName(b.source); },
                          [](const SymbolItem& y) { return SymbologyKey(y.spec.symbology).data(); },
                      },
                      item.kind);
}

const char* BlendName(Blend blend)
{
    return blend == Blend::Opaque ? "opaque" : "ink";
}

std::ostream& operator<<(std::ostream& out, Blend blend)
{
    return out << BlendName(blend);
}

std::ostream& operator<<(std::ostream& out, const ScreenItem& item)
{
    out << ItemKindName(item) << " at " << item.at.x << ", " << item.at.y;
    std::visit(Overloaded{
                   [&](const FigureItem& f) {
                       // The end corner is printed as position plus release in long long, as the
                       // command builder computes it.
                       out << " to " << static_cast<long long>(item.at.x) + f.release.x << ", "
                           << static_cast<long long>(item.at.y) + f.release.y;
                   },
                   [&](const TextItem& t) {
                       PrintText(out << ' ', t.text);
                       // Font and options are printed only for texts that are not preview text.
                       if (!t.IsPreviewText()) out << " in " << t.font << ", " << t.options;
                       if (t.oneLine) out << " (one line)";
                   },
                   [&](const SymbolItem& y) {
                       out << ' ' << y.spec;
                       if (!y.textFont.IsBuiltIn()) out << ", text in " << y.textFont;
                   },
                   [&](const Pdf417Item& p) { PrintText(out << ' ', p.data); },
                   [&](const QrItem& q) { PrintText(out << ' ', q.data); },
                   [&](const ItfItem& i) { PrintText(out << ' ', i.digits); },
                   [&](const PictureItem& p) {
                       if (p.source.HasValue())
                           out << " \"" << p.source->fileName << "\" (" << p.source->bytes.size()
                               << " bytes)";
                       else
                           out << " (no file)";
                       out << " fit " << FitModeName(p.options.fit) << ", dither "
                           << DitherChoiceName(p.options.dither) << ", threshold "
                           << p.options.threshold << ", brightness " << p.options.brightness
                           << ", contrast " << p.options.contrast
                           << (p.options.invert ? ", inverted" : "");
                   },
                   [&](const BitmapItem& b) {
                       // A bitmap prints its document's rectangle and a fingerprint of its rows,
                       // its pixels' size and fingerprint, or both when both are present.
                       if (b.document.HasValue()) {
                           const ZelHeader& h = b.document->header;
                           out << " rectangle " << h.left << ", " << h.top << " to " << h.right
                               << ", " << h.bottom << ", rows #" << std::hex
                               << Fingerprint(b.document->packed.data(), b.document->packed.size())
                               << std::dec;
                       }
                       if (b.pixels.HasValue())
                           out << ' ' << b.pixels->Width() << " x " << b.pixels->Height()
                               << ", pixels #" << std::hex
                               << Fingerprint(b.pixels->Bits(), b.pixels->SizeInBytes())
                               << std::dec;
                   },
               },
               item.kind);
    // Every item ends with its blend and, for a template, the word template.
    return out << ", " << item.blend << (item.isTemplate ? ", template" : "");
}

std::ostream& operator<<(std::ostream& out, const ItemRef& item)
{
    // A null reference prints as (no item) instead of being dereferenced.
    if (!item) return out << "(no item)";
    return out << *item;
}
