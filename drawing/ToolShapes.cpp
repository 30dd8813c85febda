/*
 * Maps a tool's button id to its drag behaviour. ClampToCanvas keeps points on the canvas.
 * RubberBandOfTool and DrawRubberBand give the outline shown while dragging. On release,
 * ReleaseTool either toggles a pixel or removes the band and returns FigureOfTool's black figure.
 * The pixel toggler is handled only in ReleaseTool; FigureOfTool and RubberBandOfTool give nothing
 * for it.
 */
#include "drawing/ToolShapes.h"

#include "drawing/Circle.h"
#include "drawing/FilledEllipse.h"
#include "drawing/FilledRectangle.h"
#include "drawing/Line.h"
#include "drawing/Pixel.h"
#include "drawing/Rectangle.h"
#include "panel/PanelFormats.h"
#include "res/ResourceIds.h"

#include <algorithm>

Point ClampToCanvas(Point point)
{
    // The upper bound is inclusive, so x can be 320: one past the last pixel, which suits the
    // figures' exclusive right and bottom edges.
    return {std::clamp(point.x, 0, kPanelWidth), std::clamp(point.y, 0, kPanelHeight)};
}

RubberBand RubberBandOfTool(int tool)
{
    switch (tool) {
    case IDC_BUTTON_DRAW_OPEN_RECT:
    case IDC_BUTTON_DRAW_FILLED_RECT:
        return RubberBand::Rectangle;
    case IDC_BUTTON_DRAW_FILLED_ELLIPSE:
    case IDC_BUTTON_DRAW_OPEN_ELLIPSE:
        return RubberBand::Ellipse;
    case IDC_BUTTON_DRAW_LINE:
        return RubberBand::Line;
    default:
        return RubberBand::None;
    }
}

void DrawRubberBand(DeviceContext& dc, RubberBand shape, Point anchor, Point point)
{
    switch (shape) {
    case RubberBand::Rectangle:
        dc.Rectangle(anchor.x, anchor.y, point.x, point.y);
        break;
    case RubberBand::Ellipse:
        dc.Ellipse(anchor.x, anchor.y, point.x, point.y);
        break;
    case RubberBand::Line:
        // Leaves the dc's current position at point; CLine::Draw, by contrast, restores it.
        dc.MoveTo(anchor.x, anchor.y);
        dc.LineTo(point.x, point.y);
        break;
    case RubberBand::None:
        break;
    }
}

std::unique_ptr<CFigure> FigureOfTool(int tool, Point anchor, Point release)
{
    // The ellipses and the filled rectangle order their corners themselves.
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    const auto [x1, y1] = anchor;
    const auto [x2, y2] = release;
    switch (tool) {
    case IDC_BUTTON_DRAW_OPEN_RECT:
        return std::make_unique<CRectangle>(x1, y1, x2, y2, kBlack, kToolPenWidth);
    case IDC_BUTTON_DRAW_FILLED_RECT:
        return std::make_unique<CFilledRectangle>(x1, y1, x2, y2, kBlack);
    case IDC_BUTTON_DRAW_FILLED_ELLIPSE:
        return std::make_unique<CFilledEllipse>(x1, y1, x2, y2, kBlack);
    case IDC_BUTTON_DRAW_OPEN_ELLIPSE:
        return std::make_unique<CCircle>(x1, y1, x2, y2, kBlack, kToolPenWidth);
    case IDC_BUTTON_DRAW_LINE:
        return std::make_unique<CLine>(x1, y1, x2, y2, kBlack, kToolPenWidth);
    // Ids with no figure, the pixel toggler among them, give null.
    default:
        return nullptr;
    }
}

ToolRelease ReleaseTool(int tool, Point anchor, Point release, COLORREF shown)
{
    ToolRelease result;
    if (tool == IDC_BUTTON_DRAW_PIXEL_TOGGLER) {
        result.togglesPixel = true;
        // Inverts the RGB bits and drops the top byte, so white 0x00FFFFFF becomes 0 and
        // 0x00123456 becomes 0x00EDCBA9.
        result.pixelColour = ~shown & 0x00FFFFFFu;
        result.figure = std::make_unique<CPixel>(release.x, release.y, result.pixelColour);
        return result;
    }
    result.bandToRemove = RubberBandOfTool(tool);
    // Any other id, kNoTool included, gives no band and a null figure.
    result.figure = FigureOfTool(tool, anchor, release);
    return result;
}
