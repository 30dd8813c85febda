#pragma once
// Mouse events as the dialog's handlers take them: key-state flags and a point in client
// coordinates.
#include "platform/raster/RasterGeometry.h"

#include <Qt>

class QMouseEvent;
class QWheelEvent;
class QWidget;

// Key-state flags of a mouse event.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;

// One wheel notch.
constexpr int WHEEL_DELTA = 120;

struct MouseInput
{
    enum class Kind
    {
        LeftDown,
        LeftUp,
        LeftDoubleClick,
        Move,
        RightDown,
        Wheel
    };
    Kind kind = Kind::Move;
    unsigned flags = 0;
    Point point;        // client coordinates of the main window
    int wheelDelta = 0; // for Wheel: multiples of WHEEL_DELTA, away from the user positive
};

// Receives the mouse events of the window's client area, and the keys of a part of it that
// takes the keyboard (the canvas).
class MouseInputSink
{
public:
    virtual ~MouseInputSink() = default;
    virtual void ClientMouse(const MouseInput& input) = 0;
    // True when the key was used.
    virtual bool ClientKey(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
    // The pointer has left the part that reports.
    virtual void ClientLeave() {}
};

// A window's mouse handlers, in the shape the message handlers have.
class MouseHandlers
{
public:
    virtual ~MouseHandlers() = default;
    virtual void OnLButtonDown(unsigned nFlags, Point point) = 0;
    virtual void OnMouseMove(unsigned nFlags, Point point) = 0;
    virtual void OnLButtonUp(unsigned nFlags, Point point) = 0;
    // The second press of a double click (the first came as OnLButtonDown); a release
    // follows.
    virtual void OnLButtonDblClk(unsigned /*nFlags*/, Point /*point*/) {}
    virtual void OnRButtonDown(unsigned /*nFlags*/, Point /*point*/) {}
    // Returns whether the wheel was used.
    virtual bool OnMouseWheel(unsigned /*nFlags*/, int /*zDelta*/, Point /*point*/)
    {
        return false;
    }
};

// Hands a mouse event to the handler of its kind.
void DispatchMouse(const MouseInput& input, MouseHandlers& handlers);

// The flags of an event: buttons held (after the event) and Shift/Ctrl.
unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Translates a Qt event of a widget into client coordinates of client; false for events
// the handlers do not take (the middle button, a right double click, ...).
bool ToMouseInput(const QMouseEvent& event, const QWidget& from, const QWidget& client,
                  MouseInput& input);
bool ToMouseInput(const QWheelEvent& event, const QWidget& from, const QWidget& client,
                  MouseInput& input);
