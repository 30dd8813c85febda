#pragma once
// A module grid scaled to panel pixels, exactly: every module a whole number of pixels.
#include "barcode/symbols/ModuleGrid.h"
#include "platform/raster/Bitmap.h"

// A one-bit bitmap (1 white, 0 black) of columns x moduleWidth by rows x rowHeight pixels:
// each module moduleWidth pixels wide and rowHeight high (square 2D modules: both the
// module width; PDF417: its row height; a linear symbol's one row: the bar height).
Bitmap DrawModuleGrid(const ModuleGrid& grid, int moduleWidth, int rowHeight);
