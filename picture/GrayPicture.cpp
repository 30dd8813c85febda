/*
 * Turns a QImage into 8-bit grays or an opaque RGB32 copy, both with partly transparent pixels
 * laid over white. ForEachOverWhite chooses one of three paths by the image's format, and both
 * public functions receive the finished pixels through its callback.
 */
#include "picture/GrayPicture.h"

#include <QImage>

namespace {

constexpr int OverWhite(int c, int a)
{
    // Adding 127 before the integer division rounds to nearest; e.g. c = 0, a = 128 gives (0 +
    // 32385 + 127) / 255 = 127.
    return (c * a + 255 * (255 - a) + 127) / 255;
}

// Premultiplied: the colour already carries its share; white fills the rest.
constexpr int PremultipliedOverWhite(int c, int a)
{
    const int v = c + 255 - a;
    return v > 255 ? 255 : v;
}

// Calls put(x, y, rgb) with every pixel of the image over white, row by row.
template <typename Put> void ForEachOverWhite(const QImage& image, Put put)
{
    // A working copy, so that a format conversion below leaves the caller's image alone.
    QImage source = image;
    const QImage::Format format = image.format();
    const int width = image.width();
    const int height = image.height();
    // Premultiplied pixels are read as they are, without converting them.
    if (format == QImage::Format_ARGB32_Premultiplied) {
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = line[x];
                const int a = qAlpha(p);
                put(x, y,
                    qRgb(PremultipliedOverWhite(qRed(p), a), PremultipliedOverWhite(qGreen(p), a),
                         PremultipliedOverWhite(qBlue(p), a)));
            }
        }
        return;
    }
    if (source.hasAlphaChannel()) {
        if (format != QImage::Format_ARGB32) source = source.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = line[x];
                const int a = qAlpha(p);
                // A fully opaque pixel is passed on with its alpha bits still set, so each caller
                // masks or sets them itself.
                put(x, y,
                    a == 255 ? p
                             : qRgb(OverWhite(qRed(p), a), OverWhite(qGreen(p), a),
                                    OverWhite(qBlue(p), a)));
            }
        }
        return;
    }
    // Without alpha, every pixel is passed on unchanged after the conversion.
    if (format != QImage::Format_RGB32) source = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) put(x, y, line[x]);
    }
}

} // namespace

GrayPicture GrayFromImage(const QImage& image)
{
    if (image.isNull()) return {};
    GrayPicture gray(image.width(), image.height());
    bool blackAndWhite = true;
    if (image.format() == QImage::Format_Grayscale8) {
        // A gray's Y is the gray itself.
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            std::uint8_t* out = gray.Row(y);
            for (int x = 0; x < image.width(); ++x) {
                out[x] = line[x];
                blackAndWhite = blackAndWhite && (line[x] == 0 || line[x] == 255);
            }
        }
    } else {
        // The callback comes row by row, left to right, so a running pointer fills the packed rows
        // in order.
        std::uint8_t* out = gray.pixels.data();
        ForEachOverWhite(image, [&](int, int, QRgb p) {
            const QRgb rgb = p & 0xFFFFFF;
            blackAndWhite = blackAndWhite && (rgb == 0 || rgb == 0xFFFFFF);
            *out++ = static_cast<std::uint8_t>(GrayOf(qRed(p), qGreen(p), qBlue(p)));
        });
    }
    gray.blackAndWhite = blackAndWhite;
    return gray;
}

QImage ImageOverWhite(const QImage& image)
{
    if (image.isNull()) return {};
    // Without alpha there is nothing to blend, so a format conversion is enough.
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    ForEachOverWhite(image, [&](int x, int y, QRgb p) {
        reinterpret_cast<QRgb*>(out.scanLine(y))[x] = p | 0xFF000000u;
    });
    return out;
}
