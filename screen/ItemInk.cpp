#include "screen/ItemInk.h"

#include "barcode/PlacementLayers.h"
#include "barcode/QrPreview.h"
#include "drawing/DocumentPlacement.h"
#include "drawing/ToolShapes.h"
#include "panel/CanvasLayers.h"
#include "res/ResourceIds.h"
#include "screen/ItemSymbols.h"
#include "screen/Overloaded.h"
#include "screen/Screen.h"
#include "text/TextDrawing.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// A white layer the size of the panel with the paint context a repaint starts with: what the
// window shows before the item's step draws on it. One bit a pixel is enough: every step
// draws black and white only, and the window's white reads back as 1.
class InkLayer
{
public:
    // The layer's pixels are kept from one item to the next on each thread (an item is drawn
    // with one layer at a time), whitened for each; the paint context is a fresh one.
    InkLayer() : m_bitmap(Scratch()), m_paint(&m_bitmap)
    {
        std::memset(m_bitmap.Bits(), 0xFF, m_bitmap.SizeInBytes());
        StartCanvasPaint(m_paint);
    }
    InkLayer(const InkLayer&) = delete;
    InkLayer& operator=(const InkLayer&) = delete;

    DeviceContext& Paint() { return m_paint; }

    // The layer into the canvas by AND (black wins), as a commit merges the window.
    void AndInto(Bitmap& canvas) const
    {
        // Two one-bit panel bitmaps: AND is a plain AND of their bytes.
        if (canvas.IsMono() && canvas.Width() == kPanelWidth && canvas.Height() == kPanelHeight &&
            canvas.SizeInBytes() == m_bitmap.SizeInBytes()) {
            std::uint8_t* to = canvas.Bits();
            const std::uint8_t* from = m_bitmap.Bits();
            for (std::size_t i = 0; i < canvas.SizeInBytes(); ++i) to[i] &= from[i];
            return;
        }
        DeviceContext(&canvas).BitBlt(0, 0, kPanelWidth, kPanelHeight, m_paint, 0, 0, SRCAND);
    }

private:
    static Bitmap& Scratch()
    {
        thread_local Bitmap scratch(kPanelWidth, kPanelHeight, 1);
        return scratch;
    }

    Bitmap& m_bitmap;
    DeviceContext m_paint;
};

int Saturate(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

PanelFrame PixelsOf(const Bitmap& canvas)
{
    PanelFrame frame;
    canvas.GetBitmapBits(frame.size(), frame.data());
    return frame;
}

// A document, an icon or a picture made ready for placement as the window makes it (its rows
// in the corner of a copy of the canvas), its corner merged where it lands.
void MergePlacement(const PanelFrame& image, int width, int height, Point at, Bitmap& canvas)
{
    InkLayer layer;
    Bitmap corner(kPanelWidth, kPanelHeight, 1, image.data());
    const DeviceContext imageContext(&corner);
    DeviceContext canvasContext(&canvas);
    MergePlacedImage(layer.Paint(), canvasContext, imageContext, width, height, at);
}

void DrawFigure(const ScreenItem& item, const FigureItem& figure, Bitmap& canvas)
{
    const Point release{Saturate(static_cast<long long>(item.at.x) + figure.release.x),
                        Saturate(static_cast<long long>(item.at.y) + figure.release.y)};
    const std::unique_ptr<CFigure> drawn =
        FigureOfTool(ToolOfFigureShape(figure.shape), item.at, release);
    if (!drawn) return;
    InkLayer layer;
    drawn->Draw(layer.Paint());
    layer.AndInto(canvas);
}

void DrawText(const ScreenItem& item, const TextItem& text, Bitmap& canvas)
{
    if (!text.IsPreviewText()) {
        DrawLaidOutText(*LayoutOf(text), item.at, canvas);
        return;
    }
    InkLayer layer;
    Bitmap scratch;
    DrawTextPreview(layer.Paint(), text.text, item.at, scratch);
    layer.AndInto(canvas);
}

void DrawPdf417(const Pdf417Item& pdf417, Point placed, Bitmap& canvas)
{
    const std::shared_ptr<const CBarcode> figure = Pdf417Of(pdf417);
    InkLayer layer;
    Bitmap scratch;
    if (DrawPdf417Preview(layer.Paint(), figure->m_symbol, placed, scratch)) layer.AndInto(canvas);
}

void DrawQr(const QrItem& qr, Point placed, Bitmap& canvas)
{
    const std::shared_ptr<const QrDrawing> drawing = QrOf(qr);
    if (drawing->modules <= 0) return;
    // The preview's stretch ANDs the modules in: straight into the canvas, clipped to it as
    // a white layer would be.
    DeviceContext paint(&canvas);
    StartCanvasPaint(paint);
    DrawQrPreview(paint, drawing->frame, drawing->modules, placed);
}

void DrawItf(const ItfItem& itf, Point placed, Bitmap& canvas)
{
    const std::shared_ptr<const ItfDrawing> drawing = ItfOf(itf);
    if (!drawing->valid) return;
    InkLayer layer;
    DrawItfStrip(layer.Paint(), drawing->strip, placed);
    layer.AndInto(canvas);
}

void DrawSymbol(const SymbolItem& symbol, Point placed, Bitmap& canvas)
{
    const std::shared_ptr<const SymbolResult> encoded = SymbolOf(symbol);
    if (encoded->Ok()) DrawSymbolAnd(canvas, *encoded->symbol, placed);
}

void DrawPicture(const ScreenItem& item, const PictureItem& picture, Bitmap& canvas)
{
    const std::shared_ptr<const ConvertedPicture> converted = ConvertedOf(picture);
    if (converted->picture.IsEmpty()) return;
    // The placement (PlacePicture) is made once with the conversion: only the picture's
    // corner of its frame is drawn, whatever the canvas holds.
    MergePlacement(converted->placement, std::min(converted->picture.width, kPanelWidth),
                   std::min(converted->picture.height, kPanelHeight), item.at, canvas);
}

void DrawBitmap(const ScreenItem& item, const BitmapItem& bitmap, Bitmap& canvas)
{
    if (bitmap.document.HasValue()) {
        const DocumentPlacement placement = PlaceDocument(*bitmap.document, PixelsOf(canvas));
        MergePlacement(placement.image, placement.width, placement.height, item.at, canvas);
        return;
    }
    if (!bitmap.pixels.HasValue()) return;
    InkLayer layer;
    // The context only reads the file's pixels.
    const DeviceContext file(const_cast<Bitmap*>(bitmap.pixels.Get()));
    DeviceContext canvasContext(&canvas);
    MergeBitmapFile(layer.Paint(), canvasContext, *bitmap.pixels, file, item.at);
}

} // namespace

void DrawItemInk(const ScreenItem& item, Point placed, Bitmap& canvas)
{
    std::visit(Overloaded{
                   [&](const FigureItem& k) { DrawFigure(item, k, canvas); },
                   [&](const TextItem& k) { DrawText(item, k, canvas); },
                   [&](const Pdf417Item& k) { DrawPdf417(k, placed, canvas); },
                   [&](const QrItem& k) { DrawQr(k, placed, canvas); },
                   [&](const ItfItem& k) { DrawItf(k, placed, canvas); },
                   [&](const PictureItem& k) { DrawPicture(item, k, canvas); },
                   [&](const BitmapItem& k) { DrawBitmap(item, k, canvas); },
                   [&](const SymbolItem& k) { DrawSymbol(k, placed, canvas); },
               },
               item.kind);
}
