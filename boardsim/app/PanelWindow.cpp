/*
 * Shows the panel frame in a widget at double size, in ink and paper colours, with a footer for
 * the backlight state and VCOM. Refresh converts the frame into an image and schedules a repaint.
 * paintEvent only scales that image and draws the footer, so changes to memory appear only after
 * Refresh is called.
 */
#include "boardsim/app/PanelWindow.h"

#include <QPainter>

namespace {

constexpr int kScale = 2;
constexpr int kFooter = 24;
const QColor kInk(0x26, 0x28, 0x2B);
const QColor kPaper(0xE6, 0xE6, 0xDF);
const QColor kLitPaper(0xF8, 0xF5, 0xE6);

} // namespace

PanelWindow::PanelWindow(const SimMemory& memory, QWidget* parent)
    : QWidget(parent), m_memory(memory), m_image(kPanelWidth, kPanelHeight, QImage::Format_RGB32)
{
    setFixedSize(kPanelWidth * kScale, kPanelHeight * kScale + kFooter);
    Refresh();
}

void PanelWindow::Refresh()
{
    const QRgb paper = (m_memory.backlight ? kLitPaper : kPaper).rgb();
    const QRgb ink = kInk.rgb();
    for (int y = 0; y < kPanelHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < kPanelWidth; ++x) {
            // Same bit layout as the frame. For x = 10 this reads byte 1 of the row shifted left
            // by 2, so bit 0x20 lands in 0x80.
            const bool white = (m_memory.panel[kPanelFrameStride * y + x / 8] << (x % 8)) & 0x80;
            line[x] = white ? paper : ink;
        }
    }
    update();
}

void PanelWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, kPanelWidth * kScale, kPanelHeight * kScale), m_image);
    const QRect footer(0, kPanelHeight * kScale, width(), kFooter);
    painter.fillRect(footer, palette().window());
    // The code is shown negated in volts, 10 mV a step: 293 reads -2.93 V.
    const double vcom = -m_memory.Vcom() / 100.0;
    painter.drawText(footer.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Backlight %1    VCOM %2 V")
                         .arg(m_memory.backlight ? QStringLiteral("on") : QStringLiteral("off"))
                         .arg(vcom, 0, 'f', 2));
}
