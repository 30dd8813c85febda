#pragma once
// An imported picture made ready to be placed on the canvas as a loaded document is: its
// rows wait in the top-left corner of the panel bitmap and are drawn at the position of the
// coordinates box until they are committed.
#include "drawing/DocumentPlacement.h"
#include "picture/MonoPicture.h"
#include "platform/raster/RasterGeometry.h"

// The placement of picture over the canvas as it stands, at `at` (the coordinates box).
DocumentPlacement PlacePicture(const MonoPicture& picture, Point at, const PanelFrame& canvas);
