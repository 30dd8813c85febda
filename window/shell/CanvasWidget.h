#pragma once
// Shows the window surface, the 320 x 240 picture the dialog paints, each surface pixel as a
// block of factor x factor screen pixels (never smoothed), with a pixel grid from 4x, and hands
// the mouse events on to the dialog in client coordinates: the canvas's place in the client
// area plus the panel pixel under the pointer, whatever the factor, so that the handlers see
// what they see at 1x. A click gives it the keyboard, whose keys it hands on too.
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

    // Each surface pixel as factor x factor screen pixels; the widget takes that size.
    void SetFactor(int factor);
    int Factor() const { return m_factor; }
    // The client point of a position on the widget (fractional, as Qt reports it).
    Point ClientPointAt(QPointF position) const;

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
    int m_factor = 1;
};
