#pragma once
// The main window as the zoom window sees it: what it reads to draw its view (the canvas as
// the main window shows it, the segment, whether zoom is active), and the messages it sends
// back with the mouse and when it closes.
#include "platform/raster/Bitmap.h"
#include "segments/ZoomSegment.h"

#include <cstdint>

// Private window messages from the zoom window to the main window.
constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_APP = 0x8000;
constexpr unsigned WM_ZOOM_MOUSEMOVE = WM_APP + 101;
constexpr unsigned WM_ZOOM_LBUTTONDOWN = WM_APP + 102;
constexpr unsigned WM_ZOOM_LBUTTONUP = WM_APP + 103;
constexpr unsigned WM_ZOOM_CLOSED = WM_USER + 20; // wParam 1 "Done Editing", 2 "Cancel"

class ZoomWindowOwner
{
public:
    virtual ~ZoomWindowOwner() = default;

    // What the canvas area of the main window shows, 320 x 240 at 32 bits a pixel.
    virtual Bitmap& CanvasAsShown() = 0; // read only: the source of the view
    // The segment as the main window's latest repaint framed it, and whether it is framed.
    virtual const ZoomSegment& Segment() const = 0;
    virtual bool ZoomActive() const = 0;
    // A minimised main window shows no canvas.
    virtual bool Minimised() const = 0;
    // The 256 x 256 surface the view is drawn into.
    virtual Bitmap& ZoomViewSurface() = 0;

    // Delivered once the main window is idle, or at once.
    virtual void PostMessage(unsigned message, std::uint32_t wParam, std::uint32_t lParam) = 0;
    virtual long SendMessage(unsigned message, std::uint32_t wParam, std::uint32_t lParam) = 0;
    // Delivers what has been posted and not yet delivered.
    virtual void DeliverPostedMessages() = 0;
    // The zoom window is closing itself: the main window no longer counts it as open and
    // its button offers to open one again.
    virtual void ZoomWindowClosing() = 0;
    // Rolls back one screen, or steps forward again.
    virtual void OnEditUndo() = 0;
    virtual void OnEditRedo() = 0;
};
