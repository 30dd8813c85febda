#pragma once
// Unsharp masking of a gray picture: each pixel pushed away from the blur of its 3 x 3
// neighbourhood, by an amount A in percent (0 leaves the picture as it is; at most 500):
//   B = the sum of the neighbourhood with weights 1 2 1 / 2 4 2 / 1 2 1 (edge pixels
//       repeated past the edges), sixteen times the blur;
//   Y' = clamp(Y + round(A x (16 Y - B) / 1600), 0, 255), halves rounded up.
// A black-and-white picture stays black and white: its edges only overshoot past 0 and 255.
#include "picture/GrayPicture.h"

GrayPicture Sharpen(const GrayPicture& gray, int amount);
