#pragma once
// The zoom segment in the main window: switching it on and off, moving it with its
// coordinates box and arrows, its dotted frame in the repaint, opening and closing the zoom
// window, and the zoom window's mouse turned into canvas points.
#include "platform/raster/Bitmap.h"
#include "platform/raster/DeviceContext.h"
#include "platform/raster/RasterGeometry.h"
#include "segments/ZoomSegment.h"
#include "window/segments/ZoomRoomWindow.h"

#include <cstdint>
#include <string>

class CZoomDlg;
class QPushButton;

class ZoomControls
{
public:
    explicit ZoomControls(ZoomRoomWindow& window) : m_window(window) {}
    ZoomControls(const ZoomControls&) = delete;
    ZoomControls& operator=(const ZoomControls&) = delete;

    void OnClickedButtonActivateZoom();
    void OnClickedButtonEditZoomSeg();
    void OnChangeEditZoomCoords();
    void OnDeltaposSpinZoomX(int delta);
    void OnDeltaposSpinZoomY(int delta);

    // The zoom window's messages.
    long OnZoomClosed(std::uint32_t wParam, std::uint32_t lParam);
    long OnZoomMouseMove(std::uint32_t wParam, std::uint32_t lParam);
    long OnZoomLButtonDown(std::uint32_t wParam, std::uint32_t lParam);
    long OnZoomLButtonUp(std::uint32_t wParam, std::uint32_t lParam);
    // The zoom window closing itself: no longer counted as open, its button offers to open
    // one again.
    void ZoomWindowClosing();
    // Deletes the zoom window; from inside its own handlers, once they have returned.
    void DestroyZoomWindow();

    // The zoom segment's corner in use: the coordinates box's corner, kept on the panel.
    Point ZoomOrigin() const;
    // The zoom view surface made and whitened: once, at the first repaint.
    void SetUpZoomView();
    // The segment's dotted frame over the finished picture, while zoom is active.
    void PaintSegmentFrame(DeviceContext& dc);
    // Invalidates and updates the zoom window, shows it again; nothing without one.
    void RedrawZoomWindow();
    void ShowZoomWindow(bool bShow);

    // Bound by the data exchange: the buttons and the coordinates box.
    QPushButton* m_ctlActivateZoom = nullptr;
    QPushButton* m_ctlEditZoomSeg = nullptr;
    std::string m_strZoomCoords = "0, 0";
    // Whether the segment is framed, its code, the segment as the last repaint framed it, the
    // zoom window and whether it counts as open, and its 256 x 256 view surface (made at the
    // first repaint).
    int m_bZoomActive = 0;
    std::uint8_t m_nZoomCode = 0x33;
    ZoomSegment m_zoomSegment;
    CZoomDlg* m_pZoomDlg = nullptr;
    int m_bZoomWindowOpen = 0;
    Bitmap m_bmpZoomView;

private:
    ZoomRoomWindow& m_window;
};
