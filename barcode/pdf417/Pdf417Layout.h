#pragma once

#include "barcode/pdf417/Pdf417Symbol.h"

// Chooses the error-correction level and the grid for dataCount codewords (descriptor
// included) from the options and the wanted columns, rows, level and aspect; writes the
// final m_nColumns, m_nRows and m_nErrorLevel. The final level is the highest whose
// error correction fits in what the grid leaves after the data.
void ChooseLevelAndGrid(Pdf417Symbol& symbol, int dataCount);

// The largest level in 0..8 whose 2 << level codewords fit in room (0 when none does).
int LargestLevelFitting(int room);
