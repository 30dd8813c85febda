#pragma once
// Position texts "x, y" as the window's edit boxes hold them: ParseCoords and FormatCoords
// live with the placement of barcodes and text, the first user of positions.
#include "barcode/Coords.h"
