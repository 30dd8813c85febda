#pragma once
// The main window as the drawing tools see it: its data exchange and repaints, the window's
// pixels for the rubber band, the canvas a toggled pixel goes into, the zoom window that
// follows a drag, the placement mode a tool leaves and the placed item a press may take, and
// the few steps of the history and the image files that a figure, a toggled pixel and
// "Erase entire screen" go through.
#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/History.h"
#include "screen/ScreenItem.h"

#include <string>

class MouseHandlers;
class Prompts;

class ToolsWindow
{
public:
    virtual ~ToolsWindow() = default;

    // Controls to fields (true) or fields to controls; a repaint now; controls to fields,
    // fields to controls and a repaint now; a repaint once the window is idle.
    virtual bool UpdateData(bool bSaveAndValidate = true) = 0;
    virtual void RedrawWindow() = 0;
    virtual void RefreshWindow() = 0;
    virtual void Invalidate(bool bErase = true) = 0;
    virtual Prompts& GetPrompts() const = 0;
    // A context on the window's pixels: what is drawn shows once the handler returns.
    virtual DeviceContext GetClientDC() = 0;
    // The canvas bitmap: a toggled pixel is written into it as into the window.
    virtual void SetCanvasPixel(Point point, COLORREF colour) = 0;
    virtual void ShowFileNameInCaption(const std::string& fileName) = 0;

    // The zoom window: whether it counts as open, whether one exists at all (open or
    // hidden), redrawn, hidden and shown; the segment it magnifies.
    virtual bool ZoomWindowOpen() const = 0;
    virtual bool ZoomWindowExists() const = 0;
    virtual void RedrawZoomWindow() = 0;
    virtual void ShowZoomWindow(bool bShow) = 0;
    virtual Rect ZoomSegmentRect() const = 0;

    // The placement mode (kModeTool while a tool is chosen), the placed item taken by a press
    // and carried while the button is held, and the text and coordinates an erase empties.
    virtual int PlacementMode() const = 0;
    virtual void SetPlacementMode(int mode) = 0;
    virtual bool BeginPlacementDrag(Point point) = 0;
    virtual bool PlacementDragging() const = 0;
    virtual void MovePlacementDrag(Point point) = 0;
    virtual void EndPlacementDrag() = 0;
    virtual void ClearPlacement() = 0;

    // The canvas mouse while the Select tool is chosen (none: the tool does nothing).
    virtual MouseHandlers* SelectionMouse() { return nullptr; }

    // The screen history: its count, the screens stored since the last save or load, the
    // history emptied, a screen stored (the canvas with the waiting items, or a figure over
    // them, or the waiting image alone), the canvas set to a screen.
    virtual int HistoryCount() const = 0;
    virtual int UnsavedScreens() const = 0;
    virtual void ClearHistory() = 0;
    virtual bool StoreCanvas() = 0;
    virtual void StoreToolFigure(const ScreenItem& figure) = 0;
    virtual void StoreWaitingImage() = 0;
    virtual void SetCanvasScreen(const StoredScreen& entry) = 0;

    // The image files: a loaded document, picture or icon waiting to be placed, a bitmap file
    // shown at the coordinates (its path), a raw panel picture shown over the canvas, and
    // the file last chosen.
    virtual int SegmentLoaded() const = 0;
    virtual void SetSegmentLoaded(int loaded) = 0;
    virtual int BitmapLoaded() const = 0;
    virtual void SetBitmapLoaded(int loaded) = 0;
    virtual const std::string& ImagePath() const = 0;
    // The file chosen, the bitmap file and the raw panel picture forgotten.
    virtual void ForgetImageFiles() = 0;
};
