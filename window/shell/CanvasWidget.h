#pragma once
// Shows the window surface, the 320 x 240 picture the dialog paints, one surface pixel a
// screen pixel (two on a high-density screen, never smoothed), and hands the mouse events
// on to the dialog in client coordinates. A click gives it the keyboard, whose keys it hands
// on too.
#include "platform/ui/MouseInput.h"

#include <QWidget>

class Bitmap;

class CanvasWidget : public QWidget
{
    Q_OBJECT
public:
    // surface: a 32-bit bitmap that outlives the widget; client: the widget whose
    // coordinates the handlers use (the dialog).
    CanvasWidget(const Bitmap& surface, MouseInputSink& sink, QWidget& client);

    // The surface as a Qt image (no copy: valid while the surface keeps its size).
    QImage SurfaceImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Forward(const QMouseEvent& event);

    const Bitmap& m_surface;
    MouseInputSink& m_sink;
    QWidget& m_client;
};
