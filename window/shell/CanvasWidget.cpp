#include "window/shell/CanvasWidget.h"

#include "platform/raster/Bitmap.h"
#include "window/view/CanvasScale.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CanvasWidget::CanvasWidget(const Bitmap& surface, MouseInputSink& sink, QWidget& client)
    : QWidget(&client), m_surface(surface), m_sink(sink), m_client(client)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Taken by a click, not by Tab: the controls keep their order.
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(surface.Width(), surface.Height());
}

QImage CanvasWidget::SurfaceImage() const
{
    if (m_surface.IsEmpty() || m_surface.BitsPerPixel() != 32) return {};
    return QImage(m_surface.Bits(), m_surface.Width(), m_surface.Height(), m_surface.Stride(),
                  QImage::Format_RGB32);
}

void CanvasWidget::SetFactor(int factor)
{
    m_factor = std::max(factor, 1);
    setFixedSize(m_surface.Width() * m_factor, m_surface.Height() * m_factor);
    update();
}

Point CanvasWidget::ClientPointAt(QPointF position) const
{
    const Point pixel = PanelPixelAt(position.x(), position.y(), m_factor);
    const QPoint origin = mapTo(&m_client, QPoint(0, 0));
    return {origin.x() + pixel.x, origin.y() + pixel.y};
}

void CanvasWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Every pixel becomes a block, never a blur, at any scale and on a high-density screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int width = m_surface.Width() * m_factor;
    const int height = m_surface.Height() * m_factor;
    painter.drawImage(QRect(0, 0, width, height), SurfaceImage());
    // The grid is the view's alone: the surface, and what is sent or saved, never has it.
    const PixelGrid grid = PixelGridAt(m_factor);
    const QColor line(160, 160, 160);
    for (int x : grid.columns) painter.fillRect(x, 0, 1, height, line);
    for (int y : grid.rows) painter.fillRect(0, y, width, 1, line);
}

void CanvasWidget::Forward(const QMouseEvent& event)
{
    MouseInput input;
    if (ToMouseInput(event, *this, m_client, input)) {
        input.point = ClientPointAt(event.position());
        m_sink.ClientMouse(input);
    }
    // Handlers may have drawn straight into the surface (a rubber band): show it.
    update();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    Forward(*event);
}
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(*event);
}
void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    Forward(*event);
}

void CanvasWidget::wheelEvent(QWheelEvent* event)
{
    MouseInput input;
    if (ToMouseInput(*event, *this, m_client, input)) {
        input.point = ClientPointAt(event->position());
        m_sink.ClientMouse(input);
    }
    update();
}

// The window menu is offered beside the canvas; a right click on the canvas belongs to
// the drawing.
void CanvasWidget::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_sink.ClientKey(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void CanvasWidget::leaveEvent(QEvent* event)
{
    m_sink.ClientLeave();
    QWidget::leaveEvent(event);
}
