#pragma once

// Reed-Solomon error correction of PDF417 over the integers modulo 929.

// The 2 << level coefficients of the level's generator polynomial, lowest power first
// (level 0: 27, 917). A level outside 0..8 gives those of level 0.
const int* Pdf417Coefficients(int level);

// Appends the 2 << level error-correction codewords of codewords[0, dataCount) at
// codewords[dataCount]. A level outside 0..8 counts as 0.
void ComputeErrorCorrection(int* codewords, int dataCount, int level);
