#pragma once
// What render and send say about each layer of the screen they compose: where it went, what
// it covers, and whether the panel's edge cuts it or it lies off the panel. A layer moved by
// its mode's placement rules is noted; a cut layer is noted on standard error, or under
// --strict is an error, so that nothing is written or sent.
#include "cli/CliReport.h"
#include "screen/RenderScreen.h"

#include <string>
#include <vector>

struct ReportedLayer
{
    std::string name; // how messages name it: "--qr", "--qr (layer 2)" when there are several,
                      // "--base", the file sent
    std::string kind; // the JSON kind
    Point typed;      // the position asked for
    ItemReport report;
};

// The layer as a JSON object: kind, x and y where it went, its box, "fit" ("whole", "cut" or
// "off") and "clipped".
std::string LayerJson(const ReportedLayer& layer);

// Notes the layers moved and cut, and a font that is not installed (errors, under strict).
// False when strict and a layer is cut or drawn in another font: the command must then end
// with kExitUsage without writing or sending anything.
bool ReportLayers(CliReport& report, const std::vector<ReportedLayer>& layers, bool strict);
