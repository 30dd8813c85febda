#pragma once
// A screen composed the way the window's repaint composes and commits it: each item is
// drawn onto a white 32-bit window surface with the window's own drawing code, and the
// surface is then combined into the one-bit canvas by AND (black wins), as "Commit" and a
// finished drag store it. Placed images (documents, pictures) go straight into the canvas
// through the window's placement step.
#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterGeometry.h"

class Composition
{
public:
    // Starts from a stored screen (white without a base).
    explicit Composition(const PanelFrame& base);
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // The window surface, white, with the paint context as a repaint begins: default pen,
    // white brush, copy pen, white background, clipped to the canvas.
    DeviceContext& BeginLayer();
    // The window surface into the canvas by AND.
    void CommitLayer();

    // An image waiting for placement: its rows lie in the top-left corner of `image` (a copy
    // of the canvas, as the window keeps it in the panel bitmap); the width x height corner
    // lands at `at`.
    void PlaceImage(const PanelFrame& image, int width, int height, Point at);

    // A loaded bitmap file (one bit a pixel, any size) drawn at `at`, cut at the canvas
    // edges, as the window draws one in "Images" mode.
    void PlaceBitmapFile(const Bitmap& file, Point at);

    PanelFrame Canvas() const;

private:
    Bitmap m_canvas;
    Bitmap m_window;
    DeviceContext m_paint;
};
