/*
 * Runs the tesseract program on a picture and turns panel frames into pictures it can read.
 * ReadTextWithTesseract makes the picture grey, scales it up, pads it with white and saves it as a
 * PNG in a temporary folder. It then reads tesseract's standard output back through Tidy. Each
 * failing step returns early with ran still false and an error naming that step. FramePicture is
 * the usual source of the picture: it copies a window of a one-bit panel frame into a grey image.
 */
#include "support/TextReader.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Lines trimmed, blanks squeezed, empty lines dropped.
std::string Tidy(const QString& raw)
{
    std::string out;
    for (QString line : raw.split('\n')) {
        // simplified() trims both ends and turns each run of inner whitespace into one space. A
        // line left empty is skipped, so '\n' is written only between kept lines.
        line = line.simplified();
        if (line.isEmpty()) continue;
        if (!out.empty()) out += '\n';
        out += line.toStdString();
    }
    return out;
}

} // namespace

OcrResult ReadTextWithTesseract(const QImage& image, int scale)
{
    OcrResult result;
    const QString program = QStandardPaths::findExecutable("tesseract");
    if (program.isEmpty()) {
        result.error = "the tesseract program is not installed (scripts/setup installs it)";
        return result;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        result.error = "no temporary folder for the picture";
        return result;
    }
    // The white border keeps ink off the page's edge. At the default scale of 4, a 320 x 240 frame
    // becomes 1280 x 960 pixels on a 1360 x 1040 page.
    constexpr int kMargin = 40;
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8)
                      .scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
    QImage page(grey.width() + 2 * kMargin, grey.height() + 2 * kMargin, QImage::Format_Grayscale8);
    page.fill(0xFF);
    {
        // The painter is scoped so that it ends before the page is saved.
        QPainter painter(&page);
        painter.drawImage(kMargin, kMargin, grey);
    }
    const QString path = dir.filePath("text.png");
    if (!page.save(path)) {
        result.error = "the picture could not be written";
        return result;
    }
    QProcess process;
    process.start(program, {path, "stdout", "--psm", "6", "-l", "eng"});
    // Running past 60 seconds, crashing or exiting with a non-zero code all count as failure.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        result.error = "tesseract failed: " + process.readAllStandardError().toStdString();
        return result;
    }
    result.ran = true;
    result.text = Tidy(QString::fromUtf8(process.readAllStandardOutput()));
    return result;
}

QImage FramePicture(const PanelFrame& frame, int x, int y, int width, int height)
{
    QImage picture(width, height, QImage::Format_Grayscale8);
    picture.fill(0xFF);
    for (int row = 0; row < height; ++row) {
        const int fy = y + row;
        if (fy < 0 || fy >= kPanelHeight) continue;
        uchar* line = picture.scanLine(row);
        for (int col = 0; col < width; ++col) {
            const int fx = x + col;
            if (fx < 0 || fx >= kPanelWidth) continue;
            // A 0 bit is dark, and bit 7 holds a byte's leftmost pixel. For example, fx = 10 reads
            // byte fy * stride + 1 at shift 7 - 2 = 5.
            if (!((frame[static_cast<std::size_t>(fy) * kPanelFrameStride + fx / 8] >>
                   (7 - fx % 8)) &
                  1))
                line[col] = 0;
        }
    }
    return picture;
}
