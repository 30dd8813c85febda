#pragma once
// A picture document made ready to be placed on the canvas, apart from the window. The
// window reads the document (ReadZelFile), asks whether it replaces or combines with the
// screen when AsksReplaceOrCombine says so, and takes PlaceDocument's result into its
// fields: the document waits in the panel bitmap until it is committed.
#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"
#include "platform/raster/RasterGeometry.h"

#include <cstddef>
#include <string>

// Documents up to this size (zoom segments and icons) are placed without asking.
constexpr std::size_t kLargestQuietDocument = 266;

bool AsksReplaceOrCombine(const ZelDocument& document);

struct DocumentPlacement
{
    PanelFrame image{}; // the canvas with the document's rows in its top-left corner
    Rect rect;          // the header's rectangle: where the document was saved
    int width = 0;      // its size
    int height = 0;
    std::string origin; // "left, top", the position it is placed at first
};

// The placement of a document read well over the canvas as it stands.
DocumentPlacement PlaceDocument(const ZelDocument& document, const PanelFrame& canvas);
