#pragma once
// The white a symbology's standard asks for around a symbol, so that a scanner finds where
// it starts and ends.
#include "barcode/symbols/Symbology.h"

#include <iosfwd>

struct QuietZone
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const QuietZone&, const QuietZone&) = default;
};

// In modules, around the symbol unturned: PDF417 2 on every side, QR Code 4, Data Matrix 1,
// Aztec none; the linear symbols left and right only: Code 128, GS1-128, Code 39 and
// Interleaved 2 of 5 10 (of which Interleaved 2 of 5's strip holds 4 itself), EAN-13 11 and
// 7, EAN-8 7 and 7, UPC-A 9 and 9, UPC-E 9 and 7.
QuietZone StandardQuietZone(Symbology symbology);

QuietZone Scaled(const QuietZone& zone, int factor);
// The zone of the symbol turned clockwise by 0, 90, 180 or 270 degrees.
QuietZone TurnedClockwise(const QuietZone& zone, int degrees);

std::ostream& operator<<(std::ostream& out, const QuietZone& zone);
