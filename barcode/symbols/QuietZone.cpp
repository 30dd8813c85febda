/*
 * Gives each symbology's standard quiet zone in modules, then scales it to pixels and turns it
 * with the symbol, so each margin stays on the side of the bars it belongs to.
 */
#include "barcode/symbols/QuietZone.h"

#include <ostream>

QuietZone StandardQuietZone(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Pdf417:
        return {2, 2, 2, 2};
    case Symbology::QrCode:
        return {4, 4, 4, 4};
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix:
        return {1, 1, 1, 1};
    case Symbology::Aztec:
        return {};
    case Symbology::Itf:
        // The left side is 6 rather than 10 because the Interleaved 2 of 5 strip already holds 4
        // quiet modules, and 6 + 4 makes the standard's 10.
        return {6, 0, 10, 0};
    case Symbology::Code128:
    case Symbology::Gs1_128:
    case Symbology::Code39:
        return {10, 0, 10, 0};
    case Symbology::Ean13:
        return {11, 0, 7, 0};
    case Symbology::Ean8:
        return {7, 0, 7, 0};
    case Symbology::UpcA:
        return {9, 0, 9, 0};
    case Symbology::UpcE:
        return {9, 0, 7, 0};
    }
    // Only a value outside the enumerators gets here, and it gets no quiet zone.
    return {};
}

// Multiplying by the module width turns modules into pixels: QR Code's 4 modules at 4-pixel
// modules become 16 pixels.
QuietZone Scaled(const QuietZone& zone, int factor)
{
    return {zone.left * factor, zone.top * factor, zone.right * factor, zone.bottom * factor};
}

QuietZone TurnedClockwise(const QuietZone& zone, int degrees)
{
    switch (degrees) {
    case 90:
        // After a clockwise quarter turn, the old bottom margin is on the left and the old left
        // margin is on top.
        return {zone.bottom, zone.left, zone.top, zone.right};
    case 180:
        return {zone.right, zone.bottom, zone.left, zone.top};
    case 270:
        return {zone.top, zone.right, zone.bottom, zone.left};
    default:
        // Any other angle leaves the zone unturned, as TurnClockwise leaves the bitmap unturned.
        return zone;
    }
}

std::ostream& operator<<(std::ostream& out, const QuietZone& zone)
{
    return out << "quiet " << zone.left << "/" << zone.top << "/" << zone.right << "/"
               << zone.bottom;
}
