#pragma once
// The picture "Send Display to Target" sends: what the window shows in the canvas area, each
// pixel the nearer of black and white, read as a top-down one-bit image into a PanelFrame.
// It is taken from the window as it stands, not rebuilt from the figures.
#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"

// surface: the window's 32-bit surface, at least 320 x 240; only read.
PanelFrame CaptureScreen(Bitmap& surface);
