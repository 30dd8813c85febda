#pragma once
// Grays to black and white. Each rule is exact, so that a picture always gives the same
// bits. Y' is a pixel's gray after tone (see Tone.h).
//
//   threshold        white where Y' >= T.
//   bayer            white where 64 Y' >= 255 M[y mod 8][x mod 8] + 128, M the 8 x 8 Bayer
//                    index matrix, x and y counted from the picture's top-left corner.
//   floyd-steinberg  rows top to bottom, each left to right; a pixel's error goes 7/16 to the
//                    right, 3/16 below left, 5/16 below, 1/16 below right.
//   atkinson         1/8 of a pixel's error to each of (x+1, y), (x+2, y), (x-1, y+1),
//                    (x, y+1), (x+1, y+1), (x, y+2); the other 2/8 are dropped.
//
// Serpentine (the two error diffusions only): rows 0, 2, 4, ... are walked left to right as
// above, rows 1, 3, 5, ... right to left with the weights mirrored (a pixel's error goes to
// x-1 where it went to x+1, and so on), so that errors do not all drift one way.
//
// Error diffusion in whole numbers: the error a pixel receives is kept exactly, in
// sixteenths (Floyd-Steinberg) or eighths (Atkinson), as the sum of its neighbours' errors
// times their weights. A pixel's value v is Y' plus what it received, rounded to the nearest
// whole number (halves up); it is white where v >= 128, and its error is v - 255 when white,
// v when black. Error that would leave the picture is dropped.
#include "picture/GrayPicture.h"
#include "picture/MonoPicture.h"
#include "picture/PictureOptions.h"

// The 8 x 8 Bayer index matrix, rows top to bottom.
extern const int kBayerMatrix[8][8];

MonoPicture DitherThreshold(const GrayPicture& toned, int threshold);
MonoPicture DitherBayer(const GrayPicture& toned);
MonoPicture DitherFloydSteinberg(const GrayPicture& toned, bool serpentine = false);
MonoPicture DitherAtkinson(const GrayPicture& toned, bool serpentine = false);
MonoPicture Dither(const GrayPicture& toned, DitherMode mode, int threshold,
                   bool serpentine = false);

// A fitted picture through sharpening (Sharpen.h), tone, linear light (LinearLight.h) and
// dithering, as the options say (the dithering chosen by the picture when the options leave
// it open). Linear light comes after the tone and before every rule, the threshold included.
MonoPicture ConvertToOneBit(const GrayPicture& fitted, const PictureOptions& options);
