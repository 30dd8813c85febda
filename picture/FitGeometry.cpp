/*
 * Two steps turn a requested size into the part of a scaled picture that is kept. FittingFor turns
 * a size request into a fit mode and a box. ComputeFit takes the source size, the mode and the box
 * and gives the virtual scaled size. It also gives the window of that size that is kept, which is
 * no larger than the box and is centred only for Fill.
 */
#include "picture/FitGeometry.h"

#include <algorithm>

#include "panel/PanelFormats.h"

namespace {

// round(a x b / c), halves up.
std::int64_t RoundedRatio(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // Example: a = 5, b = 1, c = 2 gives 12 / 4 = 3, so 2.5 rounds up.
    return (2 * a * b + c) / (2 * c);
}

} // namespace

Fitting FittingFor(FitMode mode, const PictureSize& size, std::int64_t width, std::int64_t height)
{
    Fitting fitting;
    fitting.mode = mode;
    switch (size.kind) {
    case SizeKind::Panel:
        break;
    case SizeKind::Pixels:
        fitting.box = {std::clamp(size.width, 1, kPanelWidth),
                       std::clamp(size.height, 1, kPanelHeight)};
        break;
    // A percent gives an exact size that is stretched to. If it is larger than the panel, it is
    // first brought down by fitting into ComputeFit's default box.
    case SizeKind::Percent: {
        const std::int64_t percent = std::clamp(size.percent, 1, kMaxSizePercent);
        const std::int64_t w = std::max<std::int64_t>(1, RoundedRatio(width, percent, 100));
        const std::int64_t h = std::max<std::int64_t>(1, RoundedRatio(height, percent, 100));
        if (w <= kPanelWidth && h <= kPanelHeight) {
            fitting.box = {static_cast<int>(w), static_cast<int>(h)};
        } else {
            const FitGeometry g = ComputeFit(w, h, FitMode::Fit);
            fitting.box = {g.width, g.height};
        }
        fitting.mode = FitMode::Stretch;
        break;
    }
    }
    return fitting;
}

FitGeometry ComputeFit(std::int64_t width, std::int64_t height, FitMode mode, FitBox box)
{
    const std::int64_t boxWidth = std::clamp(box.width, 1, kPanelWidth);
    const std::int64_t boxHeight = std::clamp(box.height, 1, kPanelHeight);
    width = std::max<std::int64_t>(width, 1);
    height = std::max<std::int64_t>(height, 1);
    // Aspect ratios are compared by cross-multiplying, and a tie counts as wider.
    const bool wider = width * boxHeight >= height * boxWidth;
    FitGeometry g;
    switch (mode) {
    case FitMode::Fit:
        if (wider) {
            g.scaledWidth = boxWidth;
            g.scaledHeight = std::max<std::int64_t>(1, RoundedRatio(height, boxWidth, width));
        } else {
            g.scaledHeight = boxHeight;
            g.scaledWidth = std::max<std::int64_t>(1, RoundedRatio(width, boxHeight, height));
        }
        break;
    case FitMode::Fill:
        // Example: a 400 x 100 source in a 200 x 100 box is wider. Its scaled width is 400, its
        // window 200 x 100, and left is (400 - 200) / 2 = 100.
        if (wider) {
            g.scaledHeight = boxHeight;
            g.scaledWidth =
                std::max<std::int64_t>(boxWidth, RoundedRatio(width, boxHeight, height));
        } else {
            g.scaledWidth = boxWidth;
            g.scaledHeight =
                std::max<std::int64_t>(boxHeight, RoundedRatio(height, boxWidth, width));
        }
        break;
    case FitMode::Stretch:
        g.scaledWidth = boxWidth;
        g.scaledHeight = boxHeight;
        break;
    case FitMode::Original:
        g.scaledWidth = width;
        g.scaledHeight = height;
        break;
    }
    // Original and Fill can go past the box, and their window is cut to it.
    g.width = static_cast<int>(std::min<std::int64_t>(g.scaledWidth, boxWidth));
    g.height = static_cast<int>(std::min<std::int64_t>(g.scaledHeight, boxHeight));
    if (mode == FitMode::Fill) {
        g.left = (g.scaledWidth - g.width) / 2;
        g.top = (g.scaledHeight - g.height) / 2;
    }
    return g;
}
