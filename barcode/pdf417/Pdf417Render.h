#pragma once

#include "barcode/pdf417/Pdf417Symbol.h"

// Draws the finished codewords (m_nColumns x m_nRows of them, error correction included) as
// a bit matrix: per row the start pattern, the left row indicator, the data codewords, the
// right row indicator and the stop pattern; no quiet zone. Replaces m_pBits, m_nBitsLen and
// m_nBitColumns; complements the matrix with P417_INVERT. Returns false, changing nothing,
// when the matrix cannot be allocated.
bool RenderSymbol(Pdf417Symbol& symbol);
