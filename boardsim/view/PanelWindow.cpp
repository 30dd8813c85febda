/*
 * Shows the board's panel scaled by kScale, with a footer and a plug button. Refresh copies the
 * board's image into m_image and records the board's change counter. Follow calls Refresh only
 * when that counter has moved. paintEvent draws the cached image, but reads the backlight and VCOM
 * for the footer live from the board's memory on every paint.
 */
#include "boardsim/view/PanelWindow.h"

#include "boardsim/view/PanelImage.h"

#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kScale = 2;
constexpr int kFooter = 24;
constexpr int kPlugWidth = 80;

} // namespace

PanelWindow::PanelWindow(const SimBoard& board, QWidget* parent)
    : QWidget(parent), m_board(board), m_image(kPanelWidth, kPanelHeight, QImage::Format_RGB32),
      m_plug(new QPushButton(this))
{
    // The height leaves a kFooter strip below the scaled panel for the text and the button.
    setFixedSize(kPanelWidth * kScale, kPanelHeight * kScale + kFooter);
    // Right-aligned in the footer, with a 2 px margin on each side.
    m_plug->setGeometry(width() - kPlugWidth - 2, kPanelHeight * kScale + 2, kPlugWidth,
                        kFooter - 4);
    // Clicks never take keyboard focus, and the Alt mnemonic still triggers the button.
    m_plug->setFocusPolicy(Qt::NoFocus);
    connect(m_plug, &QPushButton::clicked, this, [this] {
        // With no callback set through OnPlugButton, a click does nothing.
        if (m_togglePlug) m_togglePlug();
    });
    Refresh();
}

void PanelWindow::Refresh()
{
    // Recorded first, so the next Follow compares against the state this refresh shows.
    m_shownChanges = m_board.ShownChanges();
    m_image = PanelImage(m_board.Memory());
    // Alt+U pulls the cable, Alt+P plugs it back.
    m_plug->setText(m_board.Connected() ? QStringLiteral("&Unplug") : QStringLiteral("&Plug in"));
    update();
}

void PanelWindow::Follow()
{
    if (m_board.ShownChanges() != m_shownChanges) Refresh();
}

void PanelWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, kPanelWidth * kScale, kPanelHeight * kScale), m_image);
    const QRect footer(0, kPanelHeight * kScale, width(), kFooter);
    painter.fillRect(footer, palette().window());
    const SimMemory& memory = m_board.Memory();
    // Shown negated and in hundredths: Vcom() 250 prints "VCOM -2.50 V".
    const double vcom = -memory.Vcom() / 100.0;
    painter.drawText(footer.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Backlight %1    VCOM %2 V")
                         .arg(memory.backlight ? QStringLiteral("on") : QStringLiteral("off"))
                         .arg(vcom, 0, 'f', 2));
}
