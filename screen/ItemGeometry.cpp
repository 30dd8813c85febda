// Where each kind of item lands and what it covers, for the reports of the composition and
// for the front ends (a drag takes what it covers, the clip report names what is cut).
#include "barcode/Barcode.h"
#include "barcode/GlyphFont.h"
#include "barcode/GlyphText.h"
#include "barcode/ItfEncoder.h"
#include "barcode/Placement.h"
#include "barcode/symbols/SymbolPlacement.h"
#include "screen/ItemSymbols.h"
#include "screen/Overloaded.h"
#include "screen/RenderScreen.h"
#include "text/FontLookup.h"
#include "text/TextDrawing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <ostream>

namespace {

constexpr Rect kPanel{0, 0, kPanelWidth, kPanelHeight};

// Quiet zones, in modules, and the symbols' module sizes in pixels.
constexpr int kQrQuietModules = 4;
constexpr int kPdf417QuietModules = 2;
constexpr int kItfQuietModules = 10;

// Clamps a 64-bit sum to int, so a far position plus a large size pins at INT_MAX instead of
// overflowing.
int Saturate(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The rectangle from (left, top) of the size given, its edges kept within int.
Rect Area(long long left, long long top, long long width, long long height)
{
    // A size of zero or less gives the default Rect. For example, Area(10, 20, 5, 3) gives left
    // 10, top 20, right 15, bottom 23.
    if (width <= 0 || height <= 0) return {};
    return Rect{Saturate(left), Saturate(top), Saturate(left + width), Saturate(top + height)};
}

Rect Grow(const Rect& r, int dx, int dy)
{
    // An empty box keeps no quiet zone, so an item that covers nothing reports nothing around it.
    if (r.IsEmpty()) return r;
    return Rect{Saturate(static_cast<long long>(r.left) - dx),
                Saturate(static_cast<long long>(r.top) - dy),
                Saturate(static_cast<long long>(r.right) + dx),
                Saturate(static_cast<long long>(r.bottom) + dy)};
}

PanelFit FitOf(const Rect& box, const Rect& reach)
{
    // An empty box, such as a figure spanning no pixels, counts as whole. Otherwise the part of it
    // within reach decides: all of it is Whole, none of it is Off, and some of it is Cut.
    if (box.IsEmpty()) return PanelFit::Whole;
    const Rect shown = Intersect(box, reach);
    if (shown == box) return PanelFit::Whole;
    return shown.IsEmpty() ? PanelFit::Off : PanelFit::Cut;
}

// The ink of each glyph of the built-in font: its columns and rows, if it has any.
struct GlyphInk
{
    int advance = GlyphGap;
    bool any = false;
    int left = 0, right = 0, top = 0, bottom = 0; // right and bottom one past the last
};

const std::array<GlyphInk, 256>& GlyphInks()
{
    // Built once, on the first call, for every byte value, so text of any bytes indexes it without
    // a bounds check.
    static const std::array<GlyphInk, 256> inks = [] {
        std::array<GlyphInk, 256> table{};
        for (int c = 0; c < 256; ++c) {
            const GlyphRecord glyph = GetGlyph(c);
            GlyphInk& ink = table[static_cast<std::size_t>(c)];
            // Every entry's advance is set here, so a glyph with no ink, such as a space, still
            // moves the pen.
            ink.advance = glyph.Width() + GlyphGap;
            for (int row = 0; row < glyph.Height(); ++row)
                for (int col = 0; col < glyph.Width(); ++col) {
                    if (!glyph.Ink(col, row)) continue;
                    if (!ink.any) {
                        // The first inked pixel sets all four bounds at once and keeps the
                        // advance. Later pixels only widen them.
                        ink = GlyphInk{ink.advance, true, col, col + 1, row, row + 1};
                        continue;
                    }
                    ink.left = std::min(ink.left, col);
                    ink.right = std::max(ink.right, col + 1);
                    ink.top = std::min(ink.top, row);
                    ink.bottom = std::max(ink.bottom, row + 1);
                }
        }
        return table;
    }();
    return inks;
}

// The ink of a line of text laid out from `at`, as the text preview lays it out.
Rect TextInk(const std::string& text, Point at)
{
    // Positions are summed in long long, so a long line far to the right cannot overflow before
    // Area clamps it.
    long long x = at.x;
    bool any = false;
    long long left = 0, right = 0, top = 0, bottom = 0;
    for (const char c : text) {
        // The char goes through unsigned char, so bytes above 127 index 128 to 255 and not below
        // 0.
        const GlyphInk& ink = GlyphInks()[static_cast<unsigned char>(c)];
        if (ink.any) {
            const long long l = x + ink.left, r = x + ink.right;
            const long long t = static_cast<long long>(at.y) + ink.top;
            const long long b = static_cast<long long>(at.y) + ink.bottom;
            left = any ? std::min(left, l) : l;
            right = any ? std::max(right, r) : r;
            top = any ? std::min(top, t) : t;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
        // The pen moves by the advance whether or not the glyph has ink. If the first glyph
        // advances 6, the second glyph's ink starts at at.x + 6 plus its own left.
        x += ink.advance;
    }
    // Text with no inked glyph covers nothing and so counts as whole.
    if (!any) return {};
    return Area(left, top, right - left, bottom - top);
}

// Carries an item's report together with the area its drawing can reach, which MeasureItem
// compares with the box to get the fit.
struct Measure
{
    ItemReport report;
    Rect reach = kPanel; // where its drawing can show: the panel, or less

    // The quiet zone is the box grown by quietX on the left and right and by quietY on the top and
    // bottom.
    void Cover(const Rect& box, int quietX = 0, int quietY = 0)
    {
        report.box = box;
        report.quietBox = Grow(box, quietX, quietY);
    }
};

Measure MeasureFigure(const ScreenItem& item, const FigureItem& figure)
{
    Measure m;
    m.report.placed = item.at;
    const long long x1 = item.at.x, y1 = item.at.y;
    // release is an offset from at. For example, at (50, 40) with release (-20, 10) spans x 30 to
    // 50 and y 40 to 50, giving Area(30, 40, 20, 10).
    const long long x2 = x1 + figure.release.x, y2 = y1 + figure.release.y;
    const long long left = std::min(x1, x2), right = std::max(x1, x2);
    const long long top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (figure.shape == FigureShape::Line)
        // The rectangle its points span, at least one pixel across (the pen's width aside).
        m.Cover(Area(left, top, std::max(right - left, 1LL), std::max(bottom - top, 1LL)));
    else
        m.Cover(Area(left, top, right - left, bottom - top));
    return m;
}

Measure MeasureText(const ScreenItem& item, const TextItem& text)
{
    Measure m;
    m.report.placed = item.at;
    // Preview text is measured from the built-in glyph table. Other text is measured from its
    // layout.
    if (text.IsPreviewText()) {
        m.Cover(TextInk(text.text, item.at));
        return m;
    }
    const std::shared_ptr<const LaidOutText> laidOut = LayoutOf(text);
    // Text that cannot be laid out reports only the layout's message and no box.
    if (!laidOut->drawable) {
        m.report.error = laidOut->message;
        return m;
    }
    // A fallen-back font is still measured, and its message goes in as a note, not an error.
    if (laidOut->fellBack) m.report.note = laidOut->message;
    m.Cover(InkBoxAt(*laidOut, item.at));
    return m;
}

Measure MeasureSymbol(const ScreenItem& item, const SymbolItem& symbol)
{
    Measure m;
    const std::shared_ptr<const SymbolResult> encoded = SymbolOf(symbol);
    if (!encoded->Ok()) {
        m.report.error = encoded->message;
        return m;
    }
    // The symbol's placement, not item.at, gives its position, box and quiet box, so no quiet zone
    // is added here.
    const PlacedSymbol placed = PlaceSymbol(*encoded->symbol, item.at);
    m.report.placed = placed.at;
    m.report.box = placed.box;
    m.report.quietBox = placed.quietBox;
    // The note is given only for linear bars showing their text in a named font, and only when the
    // font database can be asked and says that family is missing.
    if (!symbol.textFont.IsBuiltIn() && IsLinear(symbol.spec.symbology) &&
        symbol.spec.options.humanReadable && FontDatabaseAvailable() &&
        !IsFamilyInstalled(symbol.textFont.family))
        m.report.note = FallbackMessage(symbol.textFont.family);
    return m;
}

Measure MeasurePdf417(const ScreenItem& item, const Pdf417Item& pdf417)
{
    Measure m;
    const std::shared_ptr<const CBarcode> figure = Pdf417Of(pdf417);
    // Empty data counts as a fault even when the encoder made a symbol.
    if (pdf417.data.empty() || !figure->HasMatrix()) {
        m.report.error = "no PDF417 symbol can be made of this text";
        return m;
    }
    const Pdf417Symbol& symbol = figure->m_symbol;
    m.report.placed = PlacePdf417(item.at, symbol.m_nRows);
    // The width is the bit columns times the module width and the height is the rows times the row
    // height. The quiet zone is two module widths on every side.
    m.Cover(Area(m.report.placed.x, m.report.placed.y,
                 static_cast<long long>(kPdf417ModuleWidth) * symbol.m_nBitColumns,
                 static_cast<long long>(kPdf417RowHeight) * symbol.m_nRows),
            kPdf417QuietModules * kPdf417ModuleWidth, kPdf417QuietModules * kPdf417ModuleWidth);
    return m;
}

Measure MeasureQr(const ScreenItem& item, const QrItem& qr)
{
    Measure m;
    const std::shared_ptr<const QrDrawing> drawing = QrOf(qr);
    if (qr.data.empty() || drawing->modules <= 0) {
        m.report.error = "no QR Code symbol can be made of this text (at most 1273 bytes fit at "
                         "error correction level H)";
        return m;
    }
    m.report.placed = PlaceQr(item.at, drawing->modules);
    // The symbol is square, so one side serves as both width and height, with four modules of
    // quiet zone all round.
    const long long side = static_cast<long long>(kQrModuleSize) * drawing->modules;
    m.Cover(Area(m.report.placed.x, m.report.placed.y, side, side), kQrQuietModules * kQrModuleSize,
            kQrQuietModules * kQrModuleSize);
    return m;
}

Measure MeasureItf(const ScreenItem& item, const ItfItem& itf)
{
    Measure m;
    const std::shared_ptr<const ItfDrawing> drawing = ItfOf(itf);
    if (!drawing->valid) {
        // Digits that fail can only be too many, so the message tells the length fault from a
        // non-digit. Empty input gets the digits-only message.
        const bool digits =
            !itf.digits.empty() && std::all_of(itf.digits.begin(), itf.digits.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
        m.report.error = digits ? "an Interleaved 2 of 5 strip takes at most " +
                                      std::to_string(ItfMaxDigits) + " digits"
                                : std::string("an Interleaved 2 of 5 strip takes digits only");
        return m;
    }
    const Point at = m.report.placed = PlaceItf(item.at);
    // The box begins at the first bar's module and spans through the last bar. The quiet zone is
    // ten modules to the left and right only.
    m.Cover(
        Area(static_cast<long long>(at.x) + kItfModuleWidth * drawing->firstBar, at.y,
             static_cast<long long>(kItfModuleWidth) * (drawing->lastBar - drawing->firstBar + 1),
             kItfHeight),
        kItfQuietModules * kItfModuleWidth, 0);
    // Only the strip's first modules are drawn: a longer symbol is cut there as at an edge.
    m.reach = Intersect(kPanel, Area(at.x, at.y, kItfDrawnWidth, kItfHeight));
    return m;
}

Measure MeasurePicture(const ScreenItem& item, const PictureItem& picture)
{
    Measure m;
    m.report.placed = item.at;
    const std::shared_ptr<const ConvertedPicture> converted = ConvertedOf(picture);
    if (!converted->error.empty()) {
        m.report.error = converted->error;
        return m;
    }
    // The placement takes at most the panel's size of it.
    m.Cover(Area(item.at.x, item.at.y, std::min(converted->picture.width, kPanelWidth),
                 std::min(converted->picture.height, kPanelHeight)));
    return m;
}

Measure MeasureBitmap(const ScreenItem& item, const BitmapItem& bitmap)
{
    Measure m;
    m.report.placed = item.at;
    // A document is measured in preference to pixels when the bitmap holds both.
    if (bitmap.document.HasValue())
        m.Cover(Area(item.at.x, item.at.y, bitmap.document->header.Width(),
                     bitmap.document->header.Height()));
    else if (bitmap.pixels.HasValue())
        m.Cover(Area(item.at.x, item.at.y, bitmap.pixels->Width(), bitmap.pixels->Height()));
    else
        m.report.error = "the bitmap holds no pixels";
    return m;
}

} // namespace

ItemReport MeasureItem(const ScreenItem& item)
{
    // Each kind of item has its own measure. A kind left out of this visitor would not compile.
    Measure m = std::visit(Overloaded{
                               [&](const FigureItem& k) { return MeasureFigure(item, k); },
                               [&](const TextItem& k) { return MeasureText(item, k); },
                               [&](const Pdf417Item& k) { return MeasurePdf417(item, k); },
                               [&](const QrItem& k) { return MeasureQr(item, k); },
                               [&](const ItfItem& k) { return MeasureItf(item, k); },
                               [&](const PictureItem& k) { return MeasurePicture(item, k); },
                               [&](const BitmapItem& k) { return MeasureBitmap(item, k); },
                               [&](const SymbolItem& k) { return MeasureSymbol(item, k); },
                           },
                           item.kind);
    // An item with an error gets no fit, so its fit stays as the report was made.
    if (m.report.error.empty()) m.report.fit = FitOf(m.report.box, m.reach);
    return m.report;
}

const char* PanelFitName(PanelFit fit)
{
    switch (fit) {
    case PanelFit::Whole:
        return "whole";
    case PanelFit::Cut:
        return "cut";
    case PanelFit::Off:
        return "off";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

std::ostream& operator<<(std::ostream& out, PanelFit fit)
{
    return out << PanelFitName(fit);
}
