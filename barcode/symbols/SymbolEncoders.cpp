/*
 * Sends a description to its symbology's encoder: PDF417, QR Code and Interleaved 2 of 5 to their
 * own, and every other symbology to libzint. Interleaved 2 of 5 gets the data alone.
 */
#include "barcode/symbols/SymbolEncoders.h"

EncodedGrid EncodeGrid(const SymbolDescription& spec)
{
    switch (spec.symbology) {
    case Symbology::Pdf417:
        return EncodePdf417Grid(spec.data, spec.options);
    case Symbology::QrCode:
        return EncodeQrGrid(spec.data, spec.options);
    case Symbology::Itf:
        return EncodeItfGrid(spec.data);
    default:
        return EncodeZintGrid(spec.symbology, spec.data, spec.options);
    }
}
