#pragma once
// Where a picture of a given size lands on the panel in each fitting mode. The picture is
// first scaled to a virtual size, then a window of that scaled picture is kept:
//
//   fit       the larger of the two that fits, aspect kept: when w / h >= 320 / 240 the
//             width is 320 and the height round(h x 320 / w), else the height 240 and the
//             width round(w x 240 / h); at least 1. Small pictures are enlarged too. The
//             window is the whole scaled picture.
//   fill      the smaller size that covers the panel, aspect kept: when w / h >= 320 / 240
//             the height is 240 and the width round(w x 240 / h) (at least 320), else the
//             width 320 and the height round(h x 320 / w) (at least 240); the window is the
//             320 x 240 at its centre, its corner at ((W - 320) / 2, (H - 240) / 2).
//   stretch   320 x 240, the window the whole.
//   original  not scaled; the window is the top-left min(w, 320) x min(h, 240).
//
// round() rounds halves up. Everything is exact integer arithmetic.
#include <cstdint>

#include "picture/PictureOptions.h"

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
FitGeometry ComputeFit(std::int64_t width, std::int64_t height, FitMode mode);
