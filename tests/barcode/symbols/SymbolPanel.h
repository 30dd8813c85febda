#pragma once
// Symbols on a panel-sized bitmap, and that panel as a reader's camera sees it.
#include "barcode/PlacementLayers.h"
#include "barcode/symbols/EncodeSymbol.h"
#include "barcode/symbols/OptionLimits.h"
#include "barcode/symbols/SymbolPlacement.h"
#include "support/BarcodeReader.h"

#include <ZXing/BarcodeFormat.h>

#include <cstddef>

inline Bitmap WhitePanel()
{
    Bitmap panel;
    ResetMonoBitmap(panel, kPanelPixelsWide, kPanelPixelsHigh);
    return panel;
}

// The panel magnified `scale` times (every panel pixel a square of grey pixels, as a camera
// close to the panel sees it) inside a white margin of `margin` pixels, so that a symbol at
// the panel's edge keeps a quiet zone.
inline GreyImage PanelPicture(const Bitmap& panel, int scale, int margin)
{
    GreyImage image;
    image.width = panel.Width() * scale + 2 * margin;
    image.height = panel.Height() * scale + 2 * margin;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
    for (int y = 0; y < panel.Height() * scale; ++y) {
        const std::uint8_t* row = panel.Row(y / scale);
        std::uint8_t* line =
            image.pixels.data() + static_cast<std::size_t>(margin + y) * image.width + margin;
        for (int x = 0; x < panel.Width() * scale; ++x) {
            const int px = x / scale;
            if (!((row[px >> 3] >> (7 - (px & 7))) & 1)) line[x] = 0;
        }
    }
    return image;
}

inline ZXing::BarcodeFormat ZxingFormat(Symbology symbology)
{
    using F = ZXing::BarcodeFormat;
    switch (symbology) {
    case Symbology::Pdf417:
        return F::PDF417;
    case Symbology::QrCode:
        return F::QRCode;
    case Symbology::Itf:
        return F::ITF;
    case Symbology::Code128:
    case Symbology::Gs1_128:
        return F::Code128;
    case Symbology::Ean13:
        return F::EAN13;
    case Symbology::Ean8:
        return F::EAN8;
    case Symbology::UpcA:
        return F::UPCA;
    case Symbology::UpcE:
        return F::UPCE;
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix:
        return F::DataMatrix;
    case Symbology::Aztec:
        return F::Aztec;
    case Symbology::Code39:
        return F::Code39;
    }
    return F::None;
}
