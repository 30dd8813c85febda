/*
 * Paints the photograph layer by layer with one antialiased QPainter that has no pen: a sky
 * gradient, a sun glow, two ridges of hills, then a lake made by mirroring the already painted
 * upper part about the horizon, ripples, trees and a reed strip. The painter is ended before Grain
 * rewrites every pixel in place, so the noise lies over all layers. Every shape is placed and
 * sized as a fixed fraction of width and height, and the noise starts from a fixed state, so equal
 * sizes give equal pixels.
 */
#include "tools/SyntheticPhoto.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>

namespace {

// A ridge line across the picture: the sum of a few waves, the same for the same seed.
QPainterPath Ridge(double w, double h, double base, double amplitude, int seed)
{
    // The outline starts at the bottom-left and closes along the bottom edge, so filling it paints
    // everything below the ridge. The wave weights sum to 1, so y stays within base plus or minus
    // amplitude: at 1600 x 1200 the far ridge (base 570.72, amplitude 96) stays between 474.72 and
    // 666.72.
    QPainterPath path;
    path.moveTo(0, h);
    for (int i = 0; i <= 200; ++i) {
        const double x = w * i / 200.0;
        const double t = x / w * 6.2832;
        const double y = base - amplitude * (0.55 * std::sin(t * 1.3 + seed) +
                                             0.30 * std::sin(t * 3.1 + 2.0 * seed) +
                                             0.15 * std::sin(t * 7.7 + 0.5 * seed));
        path.lineTo(x, y);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

void Tree(QPainter& p, double x, double ground, double size)
{
    p.setBrush(QColor(52, 40, 30));
    // The crown's base sits 0.2 of size above ground and the trunk reaches 0.25, so the crown,
    // drawn second, covers the trunk's top.
    p.drawRect(QRectF(x - size * 0.04, ground - size * 0.25, size * 0.08, size * 0.25));
    QPainterPath crown;
    crown.moveTo(x, ground - size);
    crown.lineTo(x + size * 0.22, ground - size * 0.2);
    crown.lineTo(x - size * 0.22, ground - size * 0.2);
    crown.closeSubpath();
    p.setBrush(QColor(28, 62, 36));
    p.drawPath(crown);
}

// Film grain: a small, repeatable noise on every pixel.
void Grain(QImage& image)
{
    // A xorshift generator with a fixed start state, so every call gives the same noise.
    std::uint32_t state = 0x9E3779B9u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // n lies in -8..8, and each channel is clamped so that dark and light pixels do not
            // wrap.
            const int n = static_cast<int>(state % 17) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
}

} // namespace

QImage SyntheticPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const double w = width;
    const double h = height;
    const double horizon = h * 0.58;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(38, 74, 140));
    sky.setColorAt(0.7, QColor(150, 170, 200));
    sky.setColorAt(1, QColor(245, 205, 160));
    p.fillRect(QRectF(0, 0, w, horizon), sky);

    QRadialGradient glow(w * 0.7, horizon * 0.55, h * 0.35);
    glow.setColorAt(0, QColor(255, 250, 230, 255));
    glow.setColorAt(0.08, QColor(255, 240, 200, 230));
    glow.setColorAt(0.2, QColor(255, 220, 170, 90));
    glow.setColorAt(1, QColor(255, 200, 150, 0));
    p.fillRect(QRectF(0, 0, w, horizon), glow);

    // Hills far and near, the far ones paler.
    const QPainterPath far = Ridge(w, horizon, horizon * 0.82, h * 0.08, 3);
    const QPainterPath near = Ridge(w, horizon, horizon * 0.95, h * 0.12, 7);
    p.setBrush(QColor(96, 110, 140));
    p.drawPath(far);
    QLinearGradient hill(0, horizon * 0.7, 0, horizon);
    hill.setColorAt(0, QColor(60, 96, 62));
    hill.setColorAt(1, QColor(30, 54, 38));
    p.setBrush(hill);
    p.drawPath(near);

    // The lake: the scene above, mirrored and darkened, with ripples.
    const QImage above = image.copy(0, 0, width, static_cast<int>(horizon));
    p.save();
    // Together these map y to 2*horizon - y. With 1200 rows (horizon 696) the mirror spans 696 to
    // 1392, and the part below 1200 is clipped.
    p.translate(0, 2 * horizon);
    p.scale(1, -1);
    p.setOpacity(0.75);
    p.drawImage(QPointF(0, 0), above);
    p.restore();
    p.fillRect(QRectF(0, horizon, w, h - horizon), QColor(10, 30, 50, 110));
    p.setBrush(QColor(255, 255, 255, 40));
    for (int i = 0; i < 40; ++i) {
        // 37 and 40 share no factor, so the 40 ripples fall on 40 different rows.
        const double y = horizon + (h - horizon) * (0.05 + 0.9 * ((i * 37) % 40) / 40.0);
        const double x = w * (((i * 53) % 97) / 97.0);
        p.drawRect(QRectF(x, y, w * 0.08, std::max(1.0, h * 0.002)));
    }

    // Trees on the near shore.
    for (int i = 0; i < 9; ++i)
        Tree(p, w * (0.06 + i * 0.045), horizon + h * 0.01, h * (0.16 + 0.03 * (i % 3)));

    // A reed bank across the bottom.
    p.setBrush(QColor(70, 80, 40));
    p.drawRect(QRectF(0, h * 0.93, w, h * 0.07));
    p.end();

    Grain(image);
    return image;
}
