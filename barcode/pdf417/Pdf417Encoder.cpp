#include <cstring>

#include "barcode/pdf417/Pdf417Compaction.h"
#include "barcode/pdf417/Pdf417ErrorCorrection.h"
#include "barcode/pdf417/Pdf417Layout.h"
#include "barcode/pdf417/Pdf417Render.h"
#include "barcode/pdf417/Pdf417Segments.h"
#include "barcode/pdf417/Pdf417Symbol.h"

namespace {

constexpr int PaddingCodeword = 900;

bool RawCodewordsValid(const Pdf417Symbol& symbol)
{
    const int count = symbol.m_nCodewords;
    if (count < 1 || count > Pdf417MaxDataCodewords || symbol.m_codewords[0] != count) return false;
    // Values past 928 have no bar-space pattern; they must not reach the renderer.
    for (int i = 0; i < count; ++i) {
        if (symbol.m_codewords[i] < 0 || symbol.m_codewords[i] >= 929) return false;
    }
    return true;
}

// Compacts the text into m_codewords; returns false with m_nError set when it does not fit.
bool CompactInput(Pdf417Symbol& symbol)
{
    if (symbol.m_pszText == nullptr)
        symbol.m_nTextLen = 0;
    else if (symbol.m_nTextLen < 0)
        symbol.m_nTextLen = static_cast<int>(std::strlen(symbol.m_pszText));
    if (symbol.m_nTextLen > Pdf417MaxTextBytes) {
        symbol.m_nError = P417_TOO_BIG;
        return false;
    }
    // A symbol holding only its length descriptor is valid, but readers return nothing
    // from it; refuse it like any other text that cannot make a useful symbol.
    if (symbol.m_nTextLen == 0) {
        symbol.m_nError = P417_NO_DATA;
        return false;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(symbol.m_pszText);
    const int count = CompactSegments(symbol, text, SplitSegments(text, symbol.m_nTextLen));
    if (symbol.m_nError != P417_OK) return false;
    symbol.m_nCodewords = count;
    symbol.m_codewords[0] = count;
    return true;
}

} // namespace

void EncodePdf417(Pdf417Symbol& symbol)
{
    symbol.m_nError = P417_OK;
    if (symbol.m_nOptions & P417_RAW_CODEWORDS) {
        if (!RawCodewordsValid(symbol)) {
            symbol.m_nError = P417_BAD_CODEWORDS;
            return;
        }
    } else if (!CompactInput(symbol)) {
        return;
    }

    const int dataCount = symbol.m_nCodewords;
    ChooseLevelAndGrid(symbol, dataCount);
    const int grid = symbol.m_nColumns * symbol.m_nRows;
    const int dataEnd = grid - (2 << symbol.m_nErrorLevel);
    for (int i = dataCount; i < dataEnd; ++i) symbol.m_codewords[i] = PaddingCodeword;
    symbol.m_codewords[0] = dataEnd;
    ComputeErrorCorrection(symbol.m_codewords, dataEnd, symbol.m_nErrorLevel);
    symbol.m_nCodewords = grid;
    if (!RenderSymbol(symbol)) symbol.m_nError = P417_TOO_BIG; // no memory for the matrix
}
