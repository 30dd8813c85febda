/*
 * Decides whether a document is large enough to ask about. It builds its placement: the canvas
 * with the document's rows laid over the top-left corner, plus the header's rectangle, size and
 * origin text.
 */
#include "drawing/DocumentPlacement.h"

#include "platform/text/Coords.h"

bool AsksReplaceOrCombine(const ZelDocument& document)
{
    // Strictly greater, so a 266-byte file is placed quietly and a 267-byte file asks.
    return document.fileSize > kLargestQuietDocument;
}

DocumentPlacement PlaceDocument(const ZelDocument& document, const PanelFrame& canvas)
{
    DocumentPlacement placement;
    const ZelHeader& h = document.header;
    placement.image = canvas;
    PlaceZelRows(document, placement.image);
    placement.rect = Rect{h.left, h.top, h.right, h.bottom};
    placement.width = h.Width();
    placement.height = h.Height();
    placement.origin = FormatCoords(h.left, h.top);
    return placement;
}
