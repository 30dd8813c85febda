#include "cli/RenderLayers.h"

#include "barcode/GlyphFont.h"
#include "barcode/Placement.h"
#include "cli/CliNumbers.h"
#include "cli/ScreenFiles.h"
#include "drawing/ToolShapes.h"
#include "panel/PanelFormats.h"
#include "platform/text/Coords.h"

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

std::optional<FigureShape> ShapeOf(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Rect:
        return FigureShape::Rectangle;
    case LayerKind::FillRect:
        return FigureShape::FilledRectangle;
    case LayerKind::Ellipse:
        return FigureShape::Ellipse;
    case LayerKind::FillEllipse:
        return FigureShape::FilledEllipse;
    case LayerKind::Line:
        return FigureShape::Line;
    default:
        return std::nullopt;
    }
}

// Where a mode starts when no position is given.
Point ModeStart(int mode)
{
    return ParseCoords(DefaultCoords(mode));
}

std::optional<ItemKind> KindOf(const LayerSpec& layer, const FileSource& source, Point& at,
                               std::string& error)
{
    switch (layer.kind) {
    case LayerKind::Pdf417:
        at = layer.at.value_or(ModeStart(kModePdf417));
        return Pdf417Item{layer.value, {}};
    case LayerKind::Qr:
        at = layer.at.value_or(ModeStart(kModeQrCode));
        return QrItem{layer.value, {}};
    case LayerKind::Itf:
        at = layer.at.value_or(ModeStart(kModeItf));
        return ItfItem{layer.value, {}};
    case LayerKind::Text:
        for (const char c : layer.value) {
            if (c < GlyphFirstCode || c > GlyphLastCode) {
                error = "--text: the built-in font has printable ASCII characters only";
                return std::nullopt;
            }
        }
        at = layer.at.value_or(ModeStart(kModeText));
        return TextItem{layer.value};
    case LayerKind::Image: {
        const ImageFile image = ReadImageFile(layer.value, layer.picture, source);
        if (!image.Ok()) {
            error = image.error;
            return std::nullopt;
        }
        at = layer.at.value_or(image.Origin());
        return image.Kind();
    }
    default: {
        // The drag's points, kept on the canvas as the tools keep them.
        const Point anchor = ClampToCanvas({layer.corners[0], layer.corners[1]});
        const Point release = ClampToCanvas({layer.corners[2], layer.corners[3]});
        at = anchor;
        return FigureItem{*ShapeOf(layer.kind), {release.x - anchor.x, release.y - anchor.y}};
    }
    }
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
    return ShapeOf(kind).has_value();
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

std::optional<ScreenItem> ItemOfLayer(const LayerSpec& layer, const FileSource& source,
                                      std::string& error)
{
    ScreenItem item;
    std::optional<ItemKind> kind = KindOf(layer, source, item.at, error);
    if (!kind) return std::nullopt;
    item.kind = std::move(*kind);
    item.blend = layer.opaque ? Blend::Opaque : Blend::Ink;
    return item;
}
