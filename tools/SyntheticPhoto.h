#pragma once
// A photograph-like picture drawn from nothing but code: a sky graded to the horizon, a sun
// with its glow, two ranges of hills, a lake that mirrors them, a row of trees, and a fine
// grain over everything as a camera's sensor leaves it. It has what makes photographs hard
// for a one-bit panel (smooth gradients, fine texture, small dark shapes on light ground)
// and compresses like one, so the benchmarks and the screenshots need no picture from
// elsewhere. The same size always gives the same pixels.
#include <QImage>

QImage SyntheticPhoto(int width, int height);
