#pragma once
// Grays as the light they stand for. A picture's grays are stored as the eye sees steps of
// light (sRGB); dithered as they are, a mid-gray 128 becomes half white dots, which give
// about twice the light the gray stands for. In linear light it becomes the share of white
// that gives its light (about 22%):
//   L = round(255 x lin(Y / 255)), lin(c) = c / 12.92 up to c = 0.04045, else
//   ((c + 0.055) / 1.055) ^ 2.4.
#include "picture/Tone.h"

// L for every Y.
const ToneTable& LinearLightTable();

// The table followed by the linear light: out[y] = L(table[y]).
ToneTable InLinearLight(const ToneTable& table);
