/*
 * Turns each composed layer's placement report into notes, errors and JSON. A missing font, a
 * moved position, and a cut or off-panel box are each told per layer. Strict mode makes the font
 * and cut cases errors, and ReportLayers then returns false.
 */
#include "cli/ClipReport.h"

#include "cli/JsonText.h"
#include "platform/text/Coords.h"

namespace {

std::string Corners(const Rect& box)
{
    return std::to_string(box.left) + "," + std::to_string(box.top) + " to " +
           std::to_string(box.right) + "," + std::to_string(box.bottom);
}

// What is said of a cut layer.
std::string ClipText(const ReportedLayer& layer)
{
    const char* how =
        layer.report.fit == PanelFit::Off ? " lies off the panel" : " is cut at the panel's edge";
    return layer.name + how + ": it covers " + Corners(layer.report.box) +
           ", the panel 0,0 to 320,240";
}

} // namespace

std::string LayerJson(const ReportedLayer& layer)
{
    const ItemReport& r = layer.report;
    return JsonObject()
        .Add("kind", layer.kind)
        .Add("x", r.placed.x)
        .Add("y", r.placed.y)
        .Add("box", JsonObject()
                        .Add("x", r.box.left)
                        .Add("y", r.box.top)
                        .Add("width", r.box.Width())
                        .Add("height", r.box.Height()))
        .Add("fit", PanelFitName(r.fit))
        .Add("clipped", r.Clipped())
        .Text();
}

bool ReportLayers(CliReport& report, const std::vector<ReportedLayer>& layers, bool strict)
{
    bool cut = false;
    for (const ReportedLayer& layer : layers) {
        // A font family that is not installed: drawn in another, which --strict refuses.
        if (!layer.report.note.empty()) {
            if (strict) {
                report.Error(layer.name + ": " + layer.report.note);
                cut = true;
            } else {
                report.Note(layer.name + ": " + layer.report.note);
            }
        }
        // A moved layer is noted whether strict or not, because the move does not by itself fail
        // the command.
        if (layer.report.placed != layer.typed)
            report.Note(layer.name + " placed at " + FormatCoords(layer.report.placed) +
                        " to stay on the panel");
        if (!layer.report.Clipped()) continue;
        cut = true;
        if (strict)
            report.Error(ClipText(layer));
        else
            report.Note(ClipText(layer));
    }
    // Without strict, cut may be set but the result is still true.
    return !(strict && cut);
}
