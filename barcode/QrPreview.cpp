/*
 * Makes QR symbols with libqrencode and draws them on the preview. QrSymbolCache keeps the symbol
 * of the last text it was asked for. DrawQrModules unpacks that symbol's matrix into a white
 * one-bit frame. DrawQrPreview then stretches the frame's corner onto the window; it needs the
 * same width the frame was filled with.
 */
#include "barcode/QrPreview.h"

#include "barcode/Placement.h"
#include "barcode/PlacementLayers.h"

#include <cstddef>

namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 240;

} // namespace

// Version 0 lets the library pick the smallest version, and the last argument makes encoding
// case-sensitive.
QrSymbol::QrSymbol(const std::string& text)
    : m_pCode(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1))
{
}

QrSymbol::~QrSymbol()
{
    // The cache call does nothing in current libqrencode; older releases keep their
    // tables until it is made.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QRcode_clearCache();
#pragma GCC diagnostic pop
    // The code is null when the library made no symbol.
    if (m_pCode) QRcode_free(m_pCode);
}

const QrSymbol& QrSymbolCache::SymbolFor(const std::string& text)
{
    // Re-encodes only on a changed text. A failed encoding is kept as a symbol with a null code.
    if (!m_symbol || text != m_text) {
        // Releases the old symbol, and its cache call, before the new one is encoded.
        m_symbol.reset();
        m_symbol = std::make_unique<QrSymbol>(text);
        m_text = text;
    }
    return *m_symbol;
}

void QrSymbolCache::Clear()
{
    m_symbol.reset();
    m_text.clear();
}

bool DrawQrModules(const QRcode& code, Bitmap& frame)
{
    ResetMonoBitmap(frame, kFrameWidth, kFrameHeight);
    const int width = code.width;
    // A 21-module matrix, for example, takes 3 bytes a row.
    const int rowBytes = width / 8 + 1;
    // Checked before any write, so a refused matrix leaves the frame white.
    if (width <= 0 || !code.data || rowBytes > frame.Stride() || width > kFrameHeight) return false;
    for (int r = 0; r < width; ++r) {
        const unsigned char* modules = code.data + static_cast<std::size_t>(r) * width;
        std::uint8_t* row = frame.Row(r);
        for (int c = 0; c < width; ++c)
            if (modules[c] & 1) row[c / 8] &= static_cast<std::uint8_t>(~(0x80u >> (c % 8)));
    }
    return true;
}

void DrawQrPreview(DeviceContext& window, const Bitmap& frame, int width, Point at)
{
    // An invalid symbol has width 0 and draws nothing.
    if (width <= 0) return;
    // The context only reads the frame.
    const DeviceContext source(const_cast<Bitmap*>(&frame));
    window.StretchBlt(at.x, at.y, kQrModuleSize * width, kQrModuleSize * width, source, 0, 0, width,
                      width, SRCAND);
}
