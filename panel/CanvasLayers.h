#pragma once
// The raster steps of a repaint that put a layer into the canvas, shared by the window's
// repaint and quillon-cli's `render`, so that both store the same screen. The window surface
// is drawn on through `paint`; `canvas` is the one-bit canvas the screen is stored from.
#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterGeometry.h"

// The paint context as a repaint begins: default pen, white brush, copy pen, white
// background, the pen at 0, 0, clipped to the canvas.
void StartCanvasPaint(DeviceContext& paint);

// An image waiting for placement: the width x height top-left corner of `image` lands at
// `at` on the window and is merged into the canvas where it lands (AND: black wins).
void MergePlacedImage(DeviceContext& paint, DeviceContext& canvas, const DeviceContext& image,
                      int width, int height, Point at);

// A loaded bitmap file (one bit a pixel, any size) at `at`, cut at the canvas edges: ANDed
// into the canvas, and the canvas there into the window, so that the window shows the file
// and the screen beneath it as a commit stores them.
void MergeBitmapFile(DeviceContext& paint, DeviceContext& canvas, const Bitmap& file,
                     const DeviceContext& fileContext, Point at);
