#pragma once
// What the canvas tools do with the mouse, apart from the window: where a press counts,
// how points are kept on the canvas, the rubber band each tool shows while dragging and
// the figure it leaves on release.
#include <memory>

#include "drawing/Figure.h"
#include "platform/raster/DeviceContext.h"

// The dialog's m_nTool: the id of the chosen tool's button, 0 before any was chosen, and
// this after "Save Image" (no tool).
constexpr int kNoTool = -1;

// A press counts on the canvas and up to two pixels beyond its right and bottom edges.
constexpr Rect kToolPressArea{0, 0, 323, 243};
// Pen width of the outlined figures and lines drawn with the tools.
constexpr int kToolPenWidth = 2;

// The point moved onto x 0..320 and y 0..240 (one past the last pixel included).
Point ClampToCanvas(Point point);

enum class RubberBand
{
    None,
    Rectangle,
    Ellipse,
    Line
};

// The outline a tool (the id of its button) drags: rectangles for both rectangle tools,
// ellipses for both ellipse tools, a line for the line tool; none for the pixel toggler
// or without a tool.
RubberBand RubberBandOfTool(int tool);

// Draws the rubber band from anchor to point with dc's pen, brush and raster operation.
void DrawRubberBand(DeviceContext& dc, RubberBand shape, Point anchor, Point point);

// The black figure a drag with tool leaves: the outlined rectangle and the line keep their
// points as dragged, the others order their corners. Null for the pixel toggler (which
// makes its own) and without a tool.
std::unique_ptr<CFigure> FigureOfTool(int tool, Point anchor, Point release);

// What a release with a tool leaves. The pixel toggler gives its pixel the opposite of the
// colour the window shows there (`shown`), in the window and in the canvas at once, and
// records it with a CPixel; the other tools take their rubber band away and leave their
// figure for the repaint to bake; without a tool nothing happens.
struct ToolRelease
{
    std::unique_ptr<CFigure> figure;
    bool togglesPixel = false;
    COLORREF pixelColour = 0; // the toggled pixel's new colour
    RubberBand bandToRemove = RubberBand::None;
};
ToolRelease ReleaseTool(int tool, Point anchor, Point release, COLORREF shown);
