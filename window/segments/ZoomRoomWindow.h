#pragma once
// The main window as the zoom controls see it: what the zoom window reads and sends
// (ZoomWindowOwner), and besides it the controls and their data exchange, the repaints, the
// window as the zoom window's owner, the pointer in the status strip, and the canvas mouse
// that drawing in the zoom window becomes.
#include "platform/raster/RasterGeometry.h"
#include "window/segments/ZoomWindowOwner.h"

#include <optional>
#include <string>

class QWidget;

class ZoomRoomWindow : public ZoomWindowOwner
{
public:
    virtual bool UpdateData(bool bSaveAndValidate = true) = 0;
    virtual std::string GetDlgItemText(int id) const = 0;
    virtual void SetDlgItemText(int id, const std::string& text) = 0;
    // A repaint now; controls to fields, fields to controls and a repaint now.
    virtual void RedrawWindow() = 0;
    virtual void RefreshWindow() = 0;
    // The main window: the zoom window's owner, where it opens, where the focus goes when it
    // leaves a zoom button.
    virtual QWidget* Widget() = 0;
    // The pointer over the zoom view, in panel pixels, in the status strip.
    virtual void ShowPointer(std::optional<Point> point) = 0;
    // Drawing in the zoom window, in canvas points: a move from previous (where the rubber
    // band was drawn for the zoom window's last event) to current, a press, a release.
    virtual void ZoomCanvasMove(unsigned flags, Point previous, Point current) = 0;
    virtual void ZoomCanvasPress(unsigned flags, Point point) = 0;
    virtual void ZoomCanvasRelease(unsigned flags, Point point) = 0;
};
