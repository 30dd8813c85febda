#pragma once
// Scaling a gray picture to a fit's virtual size and keeping the fit's window.
//
// Each result pixel is the average of the source area it covers. Along an axis with S source
// pixels scaled to T, result pixel d covers [d S, (d + 1) S) and source pixel s covers
// [s T, (s + 1) T) in units of 1 / (S T) of the picture, so every overlap is a whole number
// and the weights of one result pixel add up to S_x x S_y. The weighted sum is divided by
// that, rounding halves up: exact integer arithmetic, the same on every machine. The same
// rule enlarges (a box filter: a result pixel across the edge of two source pixels gets a
// blend of both).
#include "picture/FitGeometry.h"
#include "picture/GrayPicture.h"

// The window of the source scaled to geometry's virtual size; blackAndWhite is carried over.
GrayPicture ScaleToFit(const GrayPicture& source, const FitGeometry& geometry);
