#pragma once
// The barcode figure: the PDF417 symbol of one text, built with the settings of the
// placement preview (4 data columns and 6 rows kept while the codewords fit, the matrix
// inverted so that bars are 0 bits as on the panel).
#include "barcode/pdf417/Pdf417Symbol.h"
#include "drawing/Figure.h"

#include <memory>
#include <string>

// The figure copies its text into a buffer of its own, which stays zero-terminated.
constexpr int kBarcodeTextBuffer = 1000;
constexpr int kBarcodeTextMax = kBarcodeTextBuffer - 1;

class CBarcode : public CFigure
{
public:
    // No text and no symbol.
    CBarcode();
    // Encodes text. An empty text is not encoded. A text longer than kBarcodeTextMax bytes
    // is not encoded either (P417_TOO_BIG): cut to the buffer, its symbol would carry a
    // different text than the one typed. Whenever the encoder fails, the figure holds no
    // bit matrix.
    explicit CBarcode(const std::string& text);
    ~CBarcode() override;
    CBarcode(const CBarcode&) = delete;
    CBarcode& operator=(const CBarcode&) = delete;

    // Takes over source's text and symbol whole (bit matrix, sizes, codewords, error and the
    // text buffer the symbol points into), releasing what this figure held. Source is left
    // without text and symbol.
    void TakeSymbol(CBarcode& source);

    bool HasMatrix() const { return m_symbol.m_pBits != nullptr; }

    // Fills the figure's rectangle in its colour.
    void Draw(DeviceContext& dc) const override;

    std::string m_strText;
    Pdf417Symbol m_symbol;

private:
    static Pdf417Symbol EmptySymbol();
    void Release();

    std::unique_ptr<char[]> m_textBuffer;
};
