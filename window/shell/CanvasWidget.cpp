#include "window/shell/CanvasWidget.h"

#include "platform/raster/Bitmap.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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

void CanvasWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Pixel for pixel: on a high-density screen every pixel becomes a block, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, m_surface.Width(), m_surface.Height()), SurfaceImage());
}

void CanvasWidget::Forward(const QMouseEvent& event)
{
    MouseInput input;
    if (ToMouseInput(event, *this, m_client, input)) m_sink.ClientMouse(input);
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
    if (ToMouseInput(*event, *this, m_client, input)) m_sink.ClientMouse(input);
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
