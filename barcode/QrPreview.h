#pragma once
// QR Code symbols for the placement preview, made by libqrencode when the text changes.
#include "platform/raster/Bitmap.h"
#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterGeometry.h"

#include <qrencode.h>

#include <memory>
#include <string>

// The symbol of a text: the smallest version that holds it at error-correction level H,
// 8-bit mode as the hint, case-sensitive. Released (cache, then symbol) when it goes.
class QrSymbol
{
public:
    explicit QrSymbol(const std::string& text);
    ~QrSymbol();
    QrSymbol(const QrSymbol&) = delete;
    QrSymbol& operator=(const QrSymbol&) = delete;

    // False when the library made no symbol (an empty text, more data than version 40
    // holds at level H).
    bool IsValid() const { return m_pCode != nullptr; }
    const QRcode& Code() const { return *m_pCode; }
    int Width() const { return m_pCode ? m_pCode->width : 0; }

private:
    QRcode* m_pCode;
};

// The symbol of the text the preview shows, kept from one repaint to the next: encoding is
// nearly all of a repaint's work, and the symbol depends on nothing but the text (the version,
// level and mode are fixed). A text the library cannot encode is remembered too.
class QrSymbolCache
{
public:
    const QrSymbol& SymbolFor(const std::string& text);
    // Releases the symbol kept.
    void Clear();

private:
    std::string m_text;
    std::unique_ptr<QrSymbol> m_symbol;
};

// Makes frame a white 320 x 240 one-bit panel frame and puts the module matrix into its
// top-left corner: module (c, r) is black when bit 0 of its byte is set. Each matrix row
// takes width / 8 + 1 bytes of frame row r, most significant bit first, the padding white.
// False, leaving frame white, when the matrix does not fit the frame.
bool DrawQrModules(const QRcode& code, Bitmap& frame);

// The width x width corner of frame at `at`, 4 x 4 pixels a module, combined by AND.
void DrawQrPreview(DeviceContext& window, const Bitmap& frame, int width, Point at);
