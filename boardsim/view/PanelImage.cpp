/*
 * Turns the simulated panel's bit buffer into an RGB image, and saves that image as a PNG. The PNG
 * goes through a save file that replaces the target only once it is complete.
 */
#include "boardsim/view/PanelImage.h"

#include <QColor>
#include <QSaveFile>

namespace {

const QColor kInk(0x26, 0x28, 0x2B);
const QColor kPaper(0xE6, 0xE6, 0xDF);
const QColor kLitPaper(0xF8, 0xF5, 0xE6);

} // namespace

QImage PanelImage(const SimMemory& memory)
{
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    const QRgb paper = (memory.backlight ? kLitPaper : kPaper).rgb();
    const QRgb ink = kInk.rgb();
    for (int y = 0; y < kPanelHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPanelWidth; ++x) {
            // Each byte holds eight pixels, leftmost in the top bit, and a set bit is paper.
            // Example: x = 10 reads byte kPanelFrameStride*y + 1, shifts it left by 2 and tests
            // 0x80, which is bit 5 of that byte.
            const bool white = (memory.panel[kPanelFrameStride * y + x / 8] << (x % 8)) & 0x80;
            line[x] = white ? paper : ink;
        }
    }
    return image;
}

bool WritePanelPng(const SimMemory& memory, const QString& path)
{
    // A temporary file beside the target, renamed over it once complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!PanelImage(memory).save(&file, "PNG")) {
        // Drops the temporary file so that the target at path stays as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
