/*
 * Keeps two surfaces: the one-bit canvas, seeded from the base frame, and a 32-bit window surface
 * that every layer reuses. BeginLayer whitens the window surface and returns its paint context.
 * CommitLayer ANDs that surface into the canvas, so a layer is begun before it is committed. The
 * Place methods begin a layer and hand it, with a canvas context, to the window's merge helpers.
 */
#include "cli/Composition.h"

#include "panel/CanvasLayers.h"

Composition::Composition(const PanelFrame& base)
    : m_canvas(kPanelWidth, kPanelHeight, 1, base.data()), m_window(kPanelWidth, kPanelHeight, 32)
{
}

DeviceContext& Composition::BeginLayer()
{
    m_paint = DeviceContext(&m_window);
    StartCanvasPaint(m_paint);
    m_paint.PatBlt(0, 0, kPanelWidth, kPanelHeight, WHITENESS);
    return m_paint;
}

void Composition::CommitLayer()
{
    // A fresh context on the window: white, its background colour, reads as 1.
    const DeviceContext window(&m_window);
    // SRCAND keeps a canvas pixel only where the window surface reads as 1, so any black drawn in
    // the layer turns that canvas pixel black.
    DeviceContext(&m_canvas).BitBlt(0, 0, kPanelWidth, kPanelHeight, window, 0, 0, SRCAND);
}

void Composition::PlaceImage(const PanelFrame& image, int width, int height, Point at)
{
    DeviceContext& paint = BeginLayer();
    Bitmap corner(kPanelWidth, kPanelHeight, 1, image.data());
    const DeviceContext layer(&corner);
    DeviceContext canvas(&m_canvas);
    MergePlacedImage(paint, canvas, layer, width, height, at);
}

void Composition::PlaceBitmapFile(const Bitmap& file, Point at)
{
    DeviceContext& paint = BeginLayer();
    // The context only reads the file's bits.
    const DeviceContext layer(const_cast<Bitmap*>(&file));
    DeviceContext canvas(&m_canvas);
    MergeBitmapFile(paint, canvas, file, layer, at);
}

PanelFrame Composition::Canvas() const
{
    PanelFrame frame;
    m_canvas.GetBitmapBits(frame.size(), frame.data());
    return frame;
}
