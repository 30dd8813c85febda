// Content as UTF-8 strings, the reader's coming default.
#define ZX_USE_UTF8

#include "support/BarcodeReader.h"

#include <QImage>
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cstddef>

// Draws a packed bit matrix as a white greyscale image. Each dark module becomes a moduleWidth by
// rowHeight block of black, with a quiet border quietModules modules wide on all four sides,
// measured in moduleWidth even vertically. Example: 10 modules, 3 rows, width 2, row height 4,
// quiet 2 gives a 4-pixel border and a 28 by 20 image.
GreyImage RenderModules(const ModuleRows& matrix, int moduleWidth, int rowHeight, int quietModules)
{
    GreyImage image;
    const int quiet = quietModules * moduleWidth;
    image.width = matrix.modules * moduleWidth + 2 * quiet;
    image.height = matrix.rows * rowHeight + 2 * quiet;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 255);
    for (int r = 0; r < matrix.rows; ++r) {
        const unsigned char* row = matrix.bits + static_cast<size_t>(r) * matrix.bytesPerRow;
        for (int m = 0; m < matrix.modules; ++m) {
            // Modules are packed most significant bit first. Module 9 reads byte 1 shifted right
            // by 6.
            const int bit = (row[m / 8] >> (7 - m % 8)) & 1;
            // darkBit says which bit value, 0 or 1, marks a dark module.
            if (bit != matrix.darkBit) continue;
            for (int y = 0; y < rowHeight; ++y) {
                uint8_t* line = image.pixels.data() +
                                static_cast<size_t>(quiet + r * rowHeight + y) * image.width;
                for (int x = 0; x < moduleWidth; ++x) line[quiet + m * moduleWidth + x] = 0;
            }
        }
    }
    return image;
}

ReadResult ReadWithZxing(const GreyImage& image, ZXing::BarcodeFormats formats, bool tryRotate)
{
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setTryRotate(tryRotate);
    // Bytes of a symbol that names no encoding are read as Latin-1, one character per byte.
    hints.setCharacterSet("ISO-8859-1");
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height,
                                ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    ReadResult out;
    out.found = result.isValid();
    out.format = result.format();
    out.bytes.assign(result.bytes().begin(), result.bytes().end());
    out.text = result.text();
    out.symbologyIdentifier = result.symbologyIdentifier();
    // A failed read with no error from the reader means nothing was found, reported as "no
    // symbol".
    if (!out.found) out.error = result.error() ? ZXing::ToString(result.error()) : "no symbol";
    return out;
}

ReadResult ReadWithZxing(const QImage& image, ZXing::BarcodeFormats formats)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    GreyImage copy;
    copy.width = grey.width();
    copy.height = grey.height();
    copy.pixels.resize(static_cast<size_t>(copy.width) * copy.height);
    // Copied line by line because a QImage scan line is padded to a multiple of 4 bytes. A
    // 5-pixel-wide grey line takes 8 bytes, while GreyImage rows are packed tight.
    for (int y = 0; y < copy.height; ++y) {
        const uchar* line = grey.constScanLine(y);
        std::copy(line, line + copy.width,
                  copy.pixels.begin() + static_cast<ptrdiff_t>(y) * copy.width);
    }
    return ReadWithZxing(copy, formats);
}
