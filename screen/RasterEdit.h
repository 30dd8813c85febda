#pragma once
// A change made pixel by pixel (a toggled pixel, a stroke in the zoom window) goes into the
// base raster rather than piling up as items, and the screen shows exactly the pixels the
// change left.
#include "panel/PanelFormats.h"
#include "screen/Screen.h"

// The screen after a change that turned the pixels `shown` (what screen shows) into
// `edited`. The changed pixels go into the base beneath the items; where that would not show
// `edited` (a pixel turned white under an item's black, one turned black inside an opaque
// item's box), the screen is flattened: `edited` becomes its base and it holds no items.
Screen ApplyRasterEdit(const Screen& screen, const PanelFrame& shown, const PanelFrame& edited);
