#pragma once
// Where a picture of a given size lands on the panel in each fitting mode. The picture is
// fitted into a box, the whole panel (320 x 240) unless a size says otherwise; below, the box
// is BW x BH. The picture is first scaled to a virtual size, then a window of that scaled
// picture is kept:
//
//   fit       the larger of the two that fits, aspect kept: when w / h >= BW / BH the
//             width is BW and the height round(h x BW / w), else the height BH and the
//             width round(w x BH / h); at least 1. Small pictures are enlarged too. The
//             window is the whole scaled picture.
//   fill      the smaller size that covers the box, aspect kept: when w / h >= BW / BH
//             the height is BH and the width round(w x BH / h) (at least BW), else the
//             width BW and the height round(h x BW / w) (at least BH); the window is the
//             BW x BH at its centre, its corner at ((W - BW) / 2, (H - BH) / 2).
//   stretch   BW x BH, the window the whole.
//   original  not scaled; the window is the top-left min(w, BW) x min(h, BH).
//
// The box for a size (PictureOptions.h): "panel" 320 x 240; "WxH" W x H; "P%" the picture's
// own size times P / 100 (each side rounded, at least 1), or, where that is larger than the
// panel, the size "fit" gives that box on the panel; a percent size is stretched into its
// box, which has the picture's shape, whatever the fitting mode.
//
// round() rounds halves up. Everything is exact integer arithmetic.
#include <cstdint>

#include "picture/PictureOptions.h"

struct FitBox
{
    int width = kPanelWidth;
    int height = kPanelHeight;

    friend bool operator==(const FitBox&, const FitBox&) = default;
};

// What a picture of its own size width x height is fitted with: the mode and the box.
struct Fitting
{
    FitMode mode = FitMode::Fit;
    FitBox box;

    friend bool operator==(const Fitting&, const Fitting&) = default;
};

Fitting FittingFor(FitMode mode, const PictureSize& size, std::int64_t width, std::int64_t height);

struct FitGeometry
{
    std::int64_t scaledWidth = 0; // the virtual size the whole picture is scaled to
    std::int64_t scaledHeight = 0;
    std::int64_t left = 0; // the window kept, within the scaled picture
    std::int64_t top = 0;
    int width = 0; // the result's size: at most 320 x 240
    int height = 0;
};

// For a picture of width x height (both at least 1).
FitGeometry ComputeFit(std::int64_t width, std::int64_t height, FitMode mode, FitBox box = {});
inline FitGeometry ComputeFit(std::int64_t width, std::int64_t height, const Fitting& fitting)
{
    return ComputeFit(width, height, fitting.mode, fitting.box);
}
