#pragma once
// Each kind of item drawn into the one-bit canvas with the window's own drawing steps, at the
// place its measure gave. Part of the composition (RenderScreen); the blend is the caller's.
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/ScreenItem.h"

// canvas: a 320 x 240 one-bit bitmap holding the pixels drawn so far.
void DrawItemInk(const ScreenItem& item, Point placed, Bitmap& canvas);
