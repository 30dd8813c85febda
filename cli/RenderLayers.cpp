#include "cli/RenderLayers.h"

#include "barcode/Barcode.h"
#include "barcode/GlyphFont.h"
#include "barcode/Placement.h"
#include "barcode/PlacementLayers.h"
#include "barcode/QrPreview.h"
#include "cli/CliNumbers.h"
#include "cli/ScreenFiles.h"
#include "drawing/ToolShapes.h"
#include "panel/PanelFormats.h"
#include "platform/text/Coords.h"
#include "res/ResourceIds.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, LayerKind>, 10> kLayerOptions{{
    {"--pdf417", LayerKind::Pdf417},
    {"--qr", LayerKind::Qr},
    {"--itf", LayerKind::Itf},
    {"--text", LayerKind::Text},
    {"--image", LayerKind::Image},
    {"--rect", LayerKind::Rect},
    {"--fill-rect", LayerKind::FillRect},
    {"--ellipse", LayerKind::Ellipse},
    {"--fill-ellipse", LayerKind::FillEllipse},
    {"--line", LayerKind::Line},
}};

// The tool button whose drag leaves the figure.
int ToolOf(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Rect:
        return IDC_BUTTON_DRAW_OPEN_RECT;
    case LayerKind::FillRect:
        return IDC_BUTTON_DRAW_FILLED_RECT;
    case LayerKind::Ellipse:
        return IDC_BUTTON_DRAW_OPEN_ELLIPSE;
    case LayerKind::FillEllipse:
        return IDC_BUTTON_DRAW_FILLED_ELLIPSE;
    case LayerKind::Line:
        return IDC_BUTTON_DRAW_LINE;
    default:
        return 0;
    }
}

// Where a mode starts when no position is given.
Point ModeStart(int mode)
{
    return ParseCoords(DefaultCoords(mode));
}

DrawnLayer DrawPdf417(const LayerSpec& layer, Composition& screen)
{
    DrawnLayer drawn;
    drawn.typed = layer.at.value_or(ModeStart(kModePdf417));
    const CBarcode figure(layer.value);
    if (layer.value.empty() || !figure.HasMatrix()) {
        drawn.error = "--pdf417: no PDF417 symbol can be made of this text";
        return drawn;
    }
    drawn.placed = PlacePdf417(drawn.typed, figure.m_symbol.m_nRows);
    Bitmap scratch;
    DrawPdf417Preview(screen.BeginLayer(), figure.m_symbol, drawn.placed, scratch);
    screen.CommitLayer();
    return drawn;
}

DrawnLayer DrawQr(const LayerSpec& layer, Composition& screen)
{
    DrawnLayer drawn;
    drawn.typed = layer.at.value_or(ModeStart(kModeQrCode));
    const QrSymbol symbol(layer.value);
    Bitmap modules;
    if (!symbol.IsValid() || !DrawQrModules(symbol.Code(), modules)) {
        drawn.error = "--qr: no QR Code symbol can be made of this text (at most 1273 bytes fit "
                      "at error correction level H)";
        return drawn;
    }
    drawn.placed = PlaceQr(drawn.typed, symbol.Width());
    DrawQrPreview(screen.BeginLayer(), modules, symbol.Width(), drawn.placed);
    screen.CommitLayer();
    return drawn;
}

DrawnLayer DrawItf(const LayerSpec& layer, Composition& screen)
{
    DrawnLayer drawn;
    drawn.typed = layer.at.value_or(ModeStart(kModeItf));
    Bitmap strip;
    if (layer.value.empty() || !BuildItfStrip(layer.value.c_str(), strip)) {
        drawn.error = "--itf: an Interleaved 2 of 5 strip takes digits only";
        return drawn;
    }
    drawn.placed = PlaceItf(drawn.typed);
    DrawItfStrip(screen.BeginLayer(), strip, drawn.placed);
    screen.CommitLayer();
    return drawn;
}

DrawnLayer DrawText(const LayerSpec& layer, Composition& screen)
{
    DrawnLayer drawn;
    drawn.typed = drawn.placed = layer.at.value_or(ModeStart(kModeText));
    for (const char c : layer.value) {
        if (c < GlyphFirstCode || c > GlyphLastCode) {
            drawn.error = "--text: the built-in font has printable ASCII characters only";
            return drawn;
        }
    }
    Bitmap scratch;
    DrawTextPreview(screen.BeginLayer(), layer.value, drawn.placed, scratch);
    screen.CommitLayer();
    return drawn;
}

DrawnLayer DrawImage(const LayerSpec& layer, Composition& screen, const FileSource& source)
{
    DrawnLayer drawn;
    const ImageFile image = ReadImageFile(layer.value, layer.picture, source);
    if (!image.Ok()) {
        drawn.error = image.error;
        return drawn;
    }
    drawn.typed = drawn.placed = layer.at.value_or(image.Origin());
    image.PlaceOn(screen, drawn.placed);
    return drawn;
}

DrawnLayer DrawFigure(const LayerSpec& layer, Composition& screen)
{
    DrawnLayer drawn;
    const Point anchor{layer.corners[0], layer.corners[1]};
    const Point release{layer.corners[2], layer.corners[3]};
    drawn.typed = drawn.placed = anchor;
    const std::unique_ptr<CFigure> figure =
        FigureOfTool(ToolOf(layer.kind), ClampToCanvas(anchor), ClampToCanvas(release));
    if (!figure) {
        drawn.error = layer.option + ": no such figure";
        return drawn;
    }
    figure->Draw(screen.BeginLayer());
    screen.CommitLayer();
    return drawn;
}

} // namespace

std::optional<LayerKind> LayerKindOf(std::string_view option)
{
    for (const auto& [name, kind] : kLayerOptions)
        if (option == name) return kind;
    return std::nullopt;
}

bool IsFigure(LayerKind kind)
{
    return ToolOf(kind) != 0;
}

const char* LayerKindName(LayerKind kind)
{
    for (const auto& [name, k] : kLayerOptions)
        if (k == kind) return name + 2;
    return "";
}

bool ParseLayerValue(LayerSpec& layer, std::string value, std::string& error)
{
    if (IsFigure(layer.kind)) {
        std::vector<int> corners;
        if (!ParseIntList(value, 4, corners) || corners[0] < 0 || corners[0] > kPanelWidth ||
            corners[2] < 0 || corners[2] > kPanelWidth || corners[1] < 0 ||
            corners[1] > kPanelHeight || corners[3] < 0 || corners[3] > kPanelHeight) {
            error = layer.option +
                    " takes X1,Y1,X2,Y2 with X from 0 to 320 and Y from 0 to 240, "
                    "not '" +
                    value + "'";
            return false;
        }
        layer.corners = std::move(corners);
    }
    layer.value = std::move(value);
    return true;
}

DrawnLayer DrawLayer(const LayerSpec& layer, Composition& screen, const FileSource& source)
{
    switch (layer.kind) {
    case LayerKind::Pdf417:
        return DrawPdf417(layer, screen);
    case LayerKind::Qr:
        return DrawQr(layer, screen);
    case LayerKind::Itf:
        return DrawItf(layer, screen);
    case LayerKind::Text:
        return DrawText(layer, screen);
    case LayerKind::Image:
        return DrawImage(layer, screen, source);
    default:
        return DrawFigure(layer, screen);
    }
}
