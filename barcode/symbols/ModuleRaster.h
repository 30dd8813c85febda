#pragma once
// A module grid scaled to panel pixels, exactly: every module a whole block of pixels.
#include "barcode/symbols/ModuleGrid.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/RasterGeometry.h"

// A one-bit bitmap (1 white, 0 black) of columns x moduleWidth by rows x moduleHeight
// pixels: each module moduleWidth pixels wide and moduleHeight high (square 2D modules: both
// the module width; PDF417: its row height; a linear symbol's one row: the bar height).
Bitmap DrawModuleGrid(const ModuleGrid& grid, int moduleWidth, int moduleHeight);

// The same into a white area of target with its top-left corner at `at`; the area must lie
// within target, and the rest of the rows it covers must be white still (they are copied
// along with the module rows).
void DrawModuleGridAt(Bitmap& target, Point at, const ModuleGrid& grid, int moduleWidth,
                      int moduleHeight);

// The grid turned clockwise by 0, 90, 180 or 270 degrees, as the symbol drawn from it turns.
ModuleGrid TurnGridClockwise(const ModuleGrid& grid, int degrees);
