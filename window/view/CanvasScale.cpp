/*
 * Implements the view scale and the mapping between screen and panel pixels. CanvasScale holds
 * either a fixed factor, clamped to kMinCanvasScale..kMaxCanvasScale, or the fit flag; for the fit
 * flag, FitFactor works the factor out from the given area on each call. Free functions convert
 * factors to canvas sizes, pointer positions to panel pixels and pixels to screen blocks, and list
 * the grid lines.
 */
#include "window/view/CanvasScale.h"

#include <algorithm>
#include <cmath>

namespace {

// floor(v / factor) as a whole number, exact: a quotient rounded up onto the next whole
// number would give the neighbour of the pixel under the pointer.
int PixelAlong(double v, int factor)
{
    // Far outside any window, and well inside int once divided.
    const double limit = 1 << 30;
    // NaN maps to 0, and clamping to ±2^30 keeps the quotient within int for any factor of at
    // least 1.
    v = std::isnan(v) ? 0 : std::clamp(v, -limit, limit);
    // Where the floating quotient rounds across a whole number, the two checks below step the
    // result back or forward by multiplying back. For example, v = -0.5 at factor 2 gives -1, left
    // of the edge, not 0.
    long long pixel = static_cast<long long>(std::floor(v / factor));
    if (static_cast<double>(pixel) * factor > v) --pixel;
    if (static_cast<double>(pixel + 1) * factor <= v) ++pixel;
    return static_cast<int>(pixel);
}

} // namespace

CanvasScale CanvasScale::Times(int factor)
{
    // Times(7) gives 4x, and Times(0) gives 1x.
    return {std::clamp(factor, kMinCanvasScale, kMaxCanvasScale), false};
}

CanvasScale CanvasScale::FitToWindow()
{
    return {kMinCanvasScale, true};
}

int CanvasScale::FactorIn(ViewSize area) const
{
    return m_fit ? FitFactor(area) : m_factor;
}

CanvasScale CanvasScale::Larger(ViewSize area) const
{
    const int shown = FactorIn(area);
    // Fit showing 6x stays as it is when made larger; made smaller, it goes to 4x through the min
    // below.
    return shown < kMaxCanvasScale ? Times(shown + 1) : *this;
}

CanvasScale CanvasScale::Smaller(ViewSize area) const
{
    const int shown = FactorIn(area);
    if (shown <= kMinCanvasScale) return *this;
    return Times(std::min(shown - 1, kMaxCanvasScale));
}

std::string CanvasScale::Name() const
{
    return m_fit ? "Fit to window" : std::to_string(m_factor) + "x";
}

std::string CanvasScale::SettingText() const
{
    return m_fit ? "fit" : std::to_string(m_factor);
}

std::optional<CanvasScale> CanvasScale::FromSettingText(std::string_view text)
{
    if (text == "fit") return FitToWindow();
    // Only a single digit from '1' to '4' is read, so "01" and "5" give none.
    if (text.size() == 1 && text[0] >= '0' + kMinCanvasScale && text[0] <= '0' + kMaxCanvasScale)
        return Times(text[0] - '0');
    return std::nullopt;
}

int FitFactor(ViewSize area)
{
    // For an area of 1000 x 700 this is min(1000/320, 700/240) = min(3, 2) = 2; a smaller area
    // gives 0, raised to 1.
    return std::max(kMinCanvasScale,
                    std::min(area.width / kPanelWidth, area.height / kPanelHeight));
}

ViewSize CanvasViewSize(int factor)
{
    return {kPanelWidth * factor, kPanelHeight * factor};
}

Point PanelPixelAt(double x, double y, int factor)
{
    // A factor below 1 is treated as 1, so the division never uses zero.
    factor = std::max(factor, 1);
    return {PixelAlong(x, factor), PixelAlong(y, factor)};
}

Rect ViewBlockOf(Point pixel, int factor)
{
    // Pixel (2, 3) at factor 4 gives (8, 12, 12, 16); the right and bottom edges are where the
    // next block starts.
    return {pixel.x * factor, pixel.y * factor, (pixel.x + 1) * factor, (pixel.y + 1) * factor};
}

PixelGrid PixelGridAt(int factor)
{
    PixelGrid grid;
    if (factor < kGridFromScale) return grid;
    // Starting at 1 and stopping before the panel size leaves out the canvas's outer edges, so
    // only boundaries between two pixels are listed.
    for (int x = 1; x < kPanelWidth; ++x) grid.columns.push_back(x * factor);
    for (int y = 1; y < kPanelHeight; ++y) grid.rows.push_back(y * factor);
    return grid;
}
