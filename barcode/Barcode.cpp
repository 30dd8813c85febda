/*
 * Owns one text and its PDF417 symbol: both the bit matrix, which is released with std::free, and
 * a zero-filled copy of the text that the symbol's text pointer refers to. Release frees both. The
 * destructor calls it, and so does TakeSymbol before it overwrites anything. TakeSymbol returns
 * the source to EmptySymbol, so each matrix keeps one owner.
 */
#include "barcode/Barcode.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// What the preview asks of the encoder.
constexpr int kBarcodeOptions = P417_KEEP_GRID | P417_INVERT;
constexpr int kBarcodeColumns = 4;
constexpr int kBarcodeRows = 6;
constexpr float kBarcodeAspectRatio = 0.5f;
constexpr float kBarcodeRowHeight = 3.0f;

} // namespace

// Every figure starts from this state, and a taken-from source returns to it. Its null matrix and
// text leave Release and HasMatrix nothing to free or show.
Pdf417Symbol CBarcode::EmptySymbol()
{
    Pdf417Symbol symbol{};
    symbol.m_pBits = nullptr;
    symbol.m_nBitsLen = 0;
    symbol.m_pszText = nullptr;
    symbol.m_nTextLen = -1;
    symbol.m_nOptions = 0;
    symbol.m_fAspectRatio = kBarcodeAspectRatio;
    symbol.m_fRowHeight = kBarcodeRowHeight;
    symbol.m_nError = P417_OK;
    return symbol;
}

CBarcode::CBarcode() : m_symbol(EmptySymbol()) {}

CBarcode::CBarcode(const std::string& text) : m_strText(text), m_symbol(EmptySymbol())
{
    // An empty text keeps the empty symbol, with error P417_OK.
    if (text.empty()) return;
    if (text.size() > static_cast<std::size_t>(kBarcodeTextMax)) {
        m_symbol.m_nError = P417_TOO_BIG;
        return;
    }
    // At most 999 bytes go into 1000, so at least the last byte stays zero.
    m_textBuffer = std::make_unique<char[]>(kBarcodeTextBuffer); // zero-filled
    std::memcpy(m_textBuffer.get(), text.data(), text.size());
    m_symbol.m_pszText = m_textBuffer.get();
    m_symbol.m_nOptions = kBarcodeOptions;
    m_symbol.m_nColumns = kBarcodeColumns;
    m_symbol.m_nRows = kBarcodeRows;
    EncodePdf417(m_symbol);
    if (m_symbol.m_nError != P417_OK) {
        // Frees any matrix the failed encoding left, so HasMatrix turns false.
        std::free(m_symbol.m_pBits);
        m_symbol.m_pBits = nullptr;
        m_symbol.m_nBitsLen = 0;
    }
}

CBarcode::~CBarcode()
{
    Release();
}

void CBarcode::Release()
{
    std::free(m_symbol.m_pBits);
    m_symbol.m_pBits = nullptr;
    m_symbol.m_nBitsLen = 0;
    m_symbol.m_pszText = nullptr;
    m_textBuffer.reset();
}

void CBarcode::TakeSymbol(CBarcode& source)
{
    if (&source == this) return;
    Release();
    m_strText = std::move(source.m_strText);
    m_symbol = source.m_symbol;
    // The buffer moves as it is, so the symbol's text pointer stays valid.
    m_textBuffer = std::move(source.m_textBuffer);
    source.m_strText.clear();
    // Without this reset, the source's destructor would free the matrix this figure now holds.
    source.m_symbol = EmptySymbol();
}

void CBarcode::Draw(DeviceContext& dc) const
{
    const Pen oldPen = dc.SelectPen(Pen(PS_INSIDEFRAME, 1, m_color));
    const Brush oldBrush = dc.SelectBrush(Brush::Solid(m_color));
    dc.Rectangle(m_x1, m_y1, m_x2, m_y2);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
