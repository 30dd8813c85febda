/*
 * Turns symbol, text and picture items into what is drawn, each getter handing its item's cache a
 * key of the values the result depends on and a lambda that builds it. Failed results are built
 * too: a QR drawing with no modules, an invalid strip, a conversion carrying an error message.
 */
#include "screen/ItemSymbols.h"

#include "barcode/PlacementLayers.h"
#include "barcode/QrPreview.h"
#include "picture/PictureImport.h"
#include "picture/PicturePlacement.h"
#include "screen/Screen.h"
#include "text/TextDrawing.h"

namespace {

// Whether module m of the strip is black. The encoder writes the strip as one run of bits
// from the frame's first byte on, so a long strip goes on into the rows below row 0 (which
// the preview does not draw).
bool IsBar(const Bitmap& strip, std::size_t m)
{
    // Bits are read most significant first, and a 0 bit is black (white reads as 1): module 9 is
    // bit 6 of byte 1.
    return !((strip.Bits()[m / 8] >> (7 - m % 8)) & 1);
}

// The conversion of a picture, with its pixels made ready for placement once.
std::shared_ptr<const ConvertedPicture> Converted(PictureImport& import,
                                                  const PictureOptions& options)
{
    auto converted = std::make_shared<ConvertedPicture>();
    if (!import.Ok()) {
        converted->error = import.ProblemMessage();
    } else {
        converted->picture = import.Convert(options);
        // An empty conversion is an error; otherwise the placement is made here once, at (0, 0) on
        // a white frame, for later draws to reuse.
        if (converted->picture.IsEmpty())
            converted->error = import.FileName() + ": the picture cannot be converted";
        else
            converted->placement = PlacePicture(converted->picture, {0, 0}, WhiteFrame()).image;
    }
    return converted;
}

} // namespace

std::shared_ptr<const CBarcode> Pdf417Of(const Pdf417Item& item)
{
    return item.symbol.Get(item.data, [&] { return std::make_shared<const CBarcode>(item.data); });
}

std::shared_ptr<const QrDrawing> QrOf(const QrItem& item)
{
    return item.symbol.Get(item.data, [&] {
        auto drawing = std::make_shared<QrDrawing>();
        const QrSymbol symbol(item.data);
        // modules stays 0 when the symbol is invalid or its modules could not be drawn, which the
        // drawing step reads as nothing to draw.
        if (symbol.IsValid() && DrawQrModules(symbol.Code(), drawing->frame))
            drawing->modules = symbol.Width();
        return std::shared_ptr<const QrDrawing>(std::move(drawing));
    });
}

std::shared_ptr<const ItfDrawing> ItfOf(const ItfItem& item)
{
    return item.strip.Get(item.digits, [&] {
        auto drawing = std::make_shared<ItfDrawing>();
        drawing->valid = !item.digits.empty() && BuildItfStrip(item.digits.c_str(), drawing->strip);
        if (drawing->valid) {
            // Every bit of the frame is scanned, not just row 0's bytes, since a long strip runs
            // on into later rows.
            const std::size_t modules = drawing->strip.SizeInBytes() * 8;
            std::size_t first = 0;
            while (first < modules && !IsBar(drawing->strip, first)) ++first;
            std::size_t last = modules - 1;
            while (last > first && !IsBar(drawing->strip, last)) --last;
            drawing->firstBar = static_cast<int>(first);
            drawing->lastBar = static_cast<int>(last);
        }
        return std::shared_ptr<const ItfDrawing>(std::move(drawing));
    });
}

TextLineRenderer LineRendererFor(const FontChoice& font)
{
    if (font.IsBuiltIn()) return DrawGlyphLine;
    // The font is captured by copy, so the renderer outlives the FontChoice it was made from.
    return [font](std::string_view text) { return DrawFontLine(text, font); };
}

std::shared_ptr<const SymbolResult> SymbolOf(const SymbolItem& item)
{
    return item.encoded.Get(SymbolKey{item.spec, item.textFont}, [&] {
        return std::make_shared<const SymbolResult>(
            EncodeSymbol(item.spec, LineRendererFor(item.textFont)));
    });
}

std::shared_ptr<const LaidOutText> LayoutOf(const TextItem& item)
{
    return item.layout.Get(TextLayoutKey{item.text, item.font, item.options}, [&] {
        return std::make_shared<const LaidOutText>(LayOutText(item.text, item.font, item.options));
    });
}

std::shared_ptr<const ConvertedPicture> ConvertedOf(const PictureItem& item)
{
    // The key is built from the source's pointer, not a copy of its bytes, along with the options.
    const PictureConversionKey key{item.source.Pointer(), item.options};
    return item.converted.Get(key, [&]() -> std::shared_ptr<const ConvertedPicture> {
        if (!item.source.HasValue()) {
            auto missing = std::make_shared<ConvertedPicture>();
            missing->error = "the picture has no file";
            return missing;
        }
        PictureImport import =
            PictureImport::FromBytes(item.source->bytes, item.source->fileName, item.options.fit);
        return Converted(import, item.options);
    });
}

PictureItem MakePictureItem(PictureImport& import, const PictureOptions& options)
{
    PictureItem item;
    item.source = SharedValue<PictureSource>(PictureSource{import.FileName(), import.Bytes()});
    item.options = options;
    // Kept under the same key ConvertedOf builds, so the conversion this import already did is
    // found there without importing the bytes again.
    item.converted.Keep(PictureConversionKey{item.source.Pointer(), options},
                        Converted(import, options));
    return item;
}
