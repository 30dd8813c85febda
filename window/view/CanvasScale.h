#pragma once
// How large the canvas is shown: each panel pixel as a block of 1 x 1 to 4 x 4 screen
// pixels, or "Fit to window", the largest whole scale at which the panel fits the room the
// window gives it. The scale is the view's alone: what is drawn, sent, saved or copied is the
// panel's 320 x 240 pixels whatever the scale.
//
// A pointer position (fractional, as Qt reports it on a high-density screen) is in the
// panel pixel whose block holds it: floor(position / scale), never the neighbour, on either
// side of the canvas's edges too, so that a drag that leaves the canvas goes on counting.
#include "panel/PanelFormats.h"
#include "platform/raster/RasterGeometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kMinCanvasScale = 1;
constexpr int kMaxCanvasScale = 4; // the largest fixed scale; "Fit to window" may go beyond
constexpr int kGridFromScale = 4;  // the pixel grid shows from this scale on

struct ViewSize
{
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const ViewSize&, const ViewSize&) = default;
};

class CanvasScale
{
public:
    // 1x, the scale of a window that has never been scaled.
    constexpr CanvasScale() = default;
    // A fixed scale, held to 1..4.
    static CanvasScale Times(int factor);
    static CanvasScale FitToWindow();

    bool IsFit() const { return m_fit; }
    // The fixed factor, or for "Fit to window" the largest whole factor at which the panel
    // fits area (at least 1).
    int FactorIn(ViewSize area) const;

    // One step larger or smaller from the factor shown in area, through the fixed scales:
    // from "Fit to window" at 2x, larger is 3x. Beyond the ends the scale stays as it is.
    CanvasScale Larger(ViewSize area) const;
    CanvasScale Smaller(ViewSize area) const;

    // "1x" .. "4x", "Fit to window": what the View menu calls it.
    std::string Name() const;
    // How the settings keep it: "1" .. "4", "fit"; anything else read back is none.
    std::string SettingText() const;
    static std::optional<CanvasScale> FromSettingText(std::string_view text);

    friend bool operator==(const CanvasScale&, const CanvasScale&) = default;

private:
    constexpr CanvasScale(int factor, bool fit) : m_factor(factor), m_fit(fit) {}

    int m_factor = 1;
    bool m_fit = false;
};

// The largest whole factor at which the panel fits area, at least 1.
int FitFactor(ViewSize area);

// The canvas's size on the screen at factor.
ViewSize CanvasViewSize(int factor);

// The panel pixel under a position on the canvas (in the canvas's own coordinates, as
// QMouseEvent::position() gives them) at factor.
Point PanelPixelAt(double x, double y, int factor);

// The block of screen pixels that shows a panel pixel at factor.
Rect ViewBlockOf(Point pixel, int factor);

// The pixel grid at factor: the screen columns (vertical lines) and rows (horizontal lines),
// in the canvas's coordinates, one a boundary between two panel pixels, each one screen pixel
// wide and drawn on the first column or row of the block to its right or below. None below
// kGridFromScale.
struct PixelGrid
{
    std::vector<int> columns;
    std::vector<int> rows;
};
PixelGrid PixelGridAt(int factor);
