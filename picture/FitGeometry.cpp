#include "picture/FitGeometry.h"

#include <algorithm>

#include "panel/PanelFormats.h"

namespace {

// round(a x b / c), halves up.
std::int64_t RoundedRatio(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return (2 * a * b + c) / (2 * c);
}

} // namespace

FitGeometry ComputeFit(std::int64_t width, std::int64_t height, FitMode mode)
{
    width = std::max<std::int64_t>(width, 1);
    height = std::max<std::int64_t>(height, 1);
    const bool wider = width * kPanelHeight >= height * kPanelWidth;
    FitGeometry g;
    switch (mode) {
    case FitMode::Fit:
        if (wider) {
            g.scaledWidth = kPanelWidth;
            g.scaledHeight = std::max<std::int64_t>(1, RoundedRatio(height, kPanelWidth, width));
        } else {
            g.scaledHeight = kPanelHeight;
            g.scaledWidth = std::max<std::int64_t>(1, RoundedRatio(width, kPanelHeight, height));
        }
        break;
    case FitMode::Fill:
        if (wider) {
            g.scaledHeight = kPanelHeight;
            g.scaledWidth =
                std::max<std::int64_t>(kPanelWidth, RoundedRatio(width, kPanelHeight, height));
        } else {
            g.scaledWidth = kPanelWidth;
            g.scaledHeight =
                std::max<std::int64_t>(kPanelHeight, RoundedRatio(height, kPanelWidth, width));
        }
        break;
    case FitMode::Stretch:
        g.scaledWidth = kPanelWidth;
        g.scaledHeight = kPanelHeight;
        break;
    case FitMode::Original:
        g.scaledWidth = width;
        g.scaledHeight = height;
        break;
    }
    g.width = static_cast<int>(std::min<std::int64_t>(g.scaledWidth, kPanelWidth));
    g.height = static_cast<int>(std::min<std::int64_t>(g.scaledHeight, kPanelHeight));
    if (mode == FitMode::Fill) {
        g.left = (g.scaledWidth - g.width) / 2;
        g.top = (g.scaledHeight - g.height) / 2;
    }
    return g;
}
