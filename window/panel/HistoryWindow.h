#pragma once
// The main window as the screen history sees it: the canvas a screen starts from and the
// items waiting over it, the repaints and the screen count's control, the zoom window hidden
// while the list changes, and the few fields of the other rooms that a store or a rollback
// settles (the mode's preview and text, a waiting document or bitmap file, the pixel last
// toggled).
#include "panel/PanelFormats.h"
#include "screen/History.h"
#include "screen/ScreenItem.h"

#include <string>
#include <vector>

class HistoryWindow
{
public:
    virtual ~HistoryWindow() = default;

    // Controls to fields (true) or fields to controls.
    virtual bool UpdateData(bool bSaveAndValidate = true) = 0;
    virtual void SetDlgItemText(int id, const std::string& text) = 0;
    // The screen count changed (a store, a roll back, a redo): what shows the newest screen
    // follows.
    virtual void ScreensChanged() {}
    // Marks the canvas for a repaint; runs a pending one now; both at once; controls to
    // fields, fields to controls and a repaint now.
    virtual void Invalidate(bool bErase = true) = 0;
    virtual void UpdateWindow() = 0;
    virtual void RedrawWindow() = 0;
    virtual void RefreshWindow() = 0;

    // Whether a screen may be stored now: the window is made, not painting, not minimised.
    virtual bool CanStoreScreen() const = 0;
    // The screen the canvas holds, and making it hold another.
    virtual StoredScreen CanvasScreen() const = 0;
    virtual void SetCanvas(const StoredScreen& entry) = 0;
    // The canvas bitmap's pixels, and writing them; whether the canvas has been set up (the
    // first repaint ran).
    virtual PanelFrame CanvasPicture() const = 0;
    virtual void SetCanvasPicture(const PanelFrame& frame) = 0;
    virtual bool CanvasReady() const = 0;
    // What the last repaint showed, without the zoom frame.
    virtual const PanelFrame& ShownPicture() const = 0;
    // The items the window shows over the newest screen, not yet stored.
    virtual std::vector<ScreenItem> WaitingItems(bool* previewLast = nullptr) = 0;

    // The zoom segment's frame, and the zoom window: whether there is one, whether it counts
    // as open, hiding and showing it, redrawing it.
    virtual bool ZoomActive() const = 0;
    virtual void SetZoomActive(bool active) = 0;
    virtual bool ZoomWindowExists() const = 0;
    virtual bool ZoomWindowOpen() const = 0;
    virtual void ShowZoomWindow(bool bShow) = 0;
    virtual void RedrawZoomWindow() = 0;

    // The placement mode, whether it shows a preview, and what Commit clears of it.
    virtual int PlacementMode() const = 0;
    virtual bool HasPreview() = 0;
    // The placement will not have its item committed (data its symbology cannot take): it has
    // said why, and Commit does nothing.
    virtual bool PlacementRefused() { return false; }
    virtual void ClearBarcodeText() = 0;
    virtual void ForgetTextPreview() = 0;

    // A waiting document stored (its origin back to the corner), placed for good, and a
    // bitmap file no longer drawn.
    virtual void PlacedDocumentStored() = 0;
    virtual void DocumentSettled() = 0;
    virtual void BitmapFileSettled() = 0;

    // The position in the history of the screen the pixel last toggled made (0 while none),
    // and forgetting that pixel.
    virtual int& LastPixelScreen() = 0;
    virtual void ForgetLastPixel() = 0;
};
