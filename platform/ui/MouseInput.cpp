/*
 * Turns Qt mouse and wheel events into MouseInput records with a pixel position in the client
 * widget and button and modifier flags, and DispatchMouse passes each record to the matching
 * MouseHandlers method. Events with no handler method are refused by returning false, so no record
 * is produced for them.
 */
#include "platform/ui/MouseInput.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The pixel under the pointer: positions between pixels (a high-density screen reports
// halves) belong to the pixel they lie in, never to the next one.
Point ClientPoint(QPointF local, const QWidget& from, const QWidget& client)
{
    const QPointF p = from.mapTo(&client, local);
    const auto pixel = [](qreal v) {
        const double limit = 1 << 30; // far outside any window, and well inside int
        // Floor, not truncation: -0.5 maps to pixel -1 and 10.5 to 10, so a position left of the
        // client's edge is not taken for pixel 0.
        return static_cast<int>(std::clamp(std::floor(v), -limit, limit));
    };
    return {pixel(p.x()), pixel(p.y())};
}

} // namespace

unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    // Only three buttons and two modifiers are mapped; Alt and Meta are dropped.
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

bool ToMouseInput(const QMouseEvent& event, const QWidget& from, const QWidget& client,
                  MouseInput& input)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // Only left and right presses are kept; a middle press returns false.
        if (event.button() == Qt::LeftButton)
            input.kind = MouseInput::Kind::LeftDown;
        else if (event.button() == Qt::RightButton)
            input.kind = MouseInput::Kind::RightDown;
        else
            return false;
        break;
    case QEvent::MouseButtonDblClick:
        if (event.button() != Qt::LeftButton) return false;
        input.kind = MouseInput::Kind::LeftDoubleClick;
        break;
    case QEvent::MouseButtonRelease:
        if (event.button() != Qt::LeftButton) return false;
        input.kind = MouseInput::Kind::LeftUp;
        break;
    case QEvent::MouseMove:
        input.kind = MouseInput::Kind::Move;
        break;
    default:
        return false;
    }
    input.flags = MouseFlags(event.buttons(), event.modifiers());
    input.point = ClientPoint(event.position(), from, client);
    // Cleared so the field never carries a value from an earlier wheel event stored in the same
    // record.
    input.wheelDelta = 0;
    return true;
}

bool ToMouseInput(const QWheelEvent& event, const QWidget& from, const QWidget& client,
                  MouseInput& input)
{
    // Only vertical scrolling counts; a purely horizontal wheel event gives 0 and is refused.
    const int delta = event.angleDelta().y();
    if (delta == 0) return false;
    input.kind = MouseInput::Kind::Wheel;
    input.flags = MouseFlags(event.buttons(), event.modifiers());
    input.point = ClientPoint(event.position(), from, client);
    input.wheelDelta = delta;
    return true;
}

void DispatchMouse(const MouseInput& input, MouseHandlers& handlers)
{
    switch (input.kind) {
    case MouseInput::Kind::LeftDown:
        handlers.OnLButtonDown(input.flags, input.point);
        break;
    case MouseInput::Kind::LeftUp:
        handlers.OnLButtonUp(input.flags, input.point);
        break;
    case MouseInput::Kind::LeftDoubleClick:
        handlers.OnLButtonDblClk(input.flags, input.point);
        break;
    case MouseInput::Kind::Move:
        handlers.OnMouseMove(input.flags, input.point);
        break;
    case MouseInput::Kind::RightDown:
        handlers.OnRButtonDown(input.flags, input.point);
        break;
    case MouseInput::Kind::Wheel:
        handlers.OnMouseWheel(input.flags, input.wheelDelta, input.point);
        break;
    }
}
