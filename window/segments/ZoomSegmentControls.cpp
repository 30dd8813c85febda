// The zoom segment in the main window: switching it on and off, moving it with the
// coordinates box and its arrows, its dotted frame in the repaint, opening and closing the
// zoom window, and the zoom window's mouse turned into canvas points.
#include "window/segments/ZoomControls.h"

#include "platform/raster/Pen.h"
#include "platform/text/Coords.h"
#include "res/ResourceIds.h"
#include "segments/ZoomRelay.h"
#include "segments/ZoomSegment.h"
#include "window/segments/CZoomDlg.h"
#include "window/segments/ZoomCaptions.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// Where the zoom window opens: below the main window's controls, at its left edge.
constexpr int kZoomWindowTop = 400;

// Keeps a window of that size on the screen that holds the point.
QPoint OnScreen(QPoint at, QSize size)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return at;
    const QRect area = screen->availableGeometry();
    return {std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())),
            std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height()))};
}

} // namespace

void ZoomControls::OnClickedButtonActivateZoom()
{
    if (m_window.GetDlgItemText(IDC_BUTTON_ACTIVATE_ZOOM) == kActivateZoomCaption) {
        m_bZoomActive = 1;
        m_window.SetDlgItemText(IDC_BUTTON_ACTIVATE_ZOOM, kDeactivateZoomCaption);
    } else {
        m_bZoomActive = 0;
        m_window.SetDlgItemText(IDC_BUTTON_ACTIVATE_ZOOM, kActivateZoomCaption);
    }
    // Off the button, so that the next key does not toggle it again.
    m_window.Widget()->setFocus(Qt::OtherFocusReason);
    m_window.RedrawWindow();
    m_window.RefreshWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void ZoomControls::OnChangeEditZoomCoords()
{
    m_window.UpdateData(true);
    const Point typed = ParseCoords(m_strZoomCoords);
    // The box keeps what was typed, so that typing can go on; the field holds the corner
    // in use until the next read of the controls.
    m_strZoomCoords = FormatCoords(ClampZoomOrigin(typed.x, typed.y));
    m_window.RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void ZoomControls::OnDeltaposSpinZoomX(int delta)
{
    // The right arrow reports -1: it moves the segment right.
    const Point at = ParseCoords(m_strZoomCoords);
    m_strZoomCoords = FormatCoords(ClampZoomOrigin(static_cast<long long>(at.x) - delta, at.y));
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_window.RefreshWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void ZoomControls::OnDeltaposSpinZoomY(int delta)
{
    // The up arrow reports -1: it moves the segment up.
    const Point at = ParseCoords(m_strZoomCoords);
    m_strZoomCoords = FormatCoords(ClampZoomOrigin(at.x, static_cast<long long>(at.y) + delta));
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_window.RefreshWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void ZoomControls::OnClickedButtonEditZoomSeg()
{
    if (m_bZoomWindowOpen) {
        m_bZoomWindowOpen = 0;
        DestroyZoomWindow();
        m_window.SetDlgItemText(IDC_BUTTON_EDIT_ZOOM_SEG, kEditZoomSegCaption);
        return;
    }
    // A window that was closed from itself and is still waiting to be destroyed.
    if (m_pZoomDlg) {
        DestroyZoomWindow();
        m_window.RedrawWindow();
    }

    m_bZoomWindowOpen = 1;
    m_pZoomDlg = new CZoomDlg(&m_window, m_window.Widget());
    m_pZoomDlg->move(OnScreen(QPoint(m_window.Widget()->frameGeometry().left(), kZoomWindowTop),
                              m_pZoomDlg->size()));
    m_pZoomDlg->show();
    m_pZoomDlg->RedrawWindow();
    m_window.SetDlgItemText(IDC_BUTTON_EDIT_ZOOM_SEG, kCloseZoomSegCaption);
}

long ZoomControls::OnZoomClosed(std::uint32_t /*wParam*/, std::uint32_t /*lParam*/)
{
    // A window opened again since this one was closed is not the one this message is about.
    if (m_bZoomWindowOpen) return 0;
    DestroyZoomWindow();
    return 0;
}

void ZoomControls::DestroyZoomWindow()
{
    if (!m_pZoomDlg) return;
    CZoomDlg* zoom = m_pZoomDlg;
    m_pZoomDlg = nullptr;
    if (!zoom->IsHandling()) {
        delete zoom;
        return;
    }
    // Inside one of the zoom window's own handlers (its release delivers the messages it
    // posted, its close among them): it goes from the screen now and is deleted once
    // control is back in the event loop, never under its own feet.
    zoom->hide();
    zoom->deleteLater();
}

long ZoomControls::OnZoomMouseMove(std::uint32_t wParam, std::uint32_t lParam)
{
    const ZoomMove move = UnpackZoomMove(lParam, ZoomOrigin());
    // The pointer over the view, in panel pixels.
    m_window.ShowPointer(move.current);
    // The band the move takes away is the one drawn for the zoom window's last event.
    m_window.ZoomCanvasMove(wParam, move.previous, move.current);
    return 0;
}

long ZoomControls::OnZoomLButtonDown(std::uint32_t wParam, std::uint32_t lParam)
{
    m_window.ZoomCanvasPress(wParam, UnpackZoomPress(lParam, ZoomOrigin()));
    return 0;
}

long ZoomControls::OnZoomLButtonUp(std::uint32_t wParam, std::uint32_t lParam)
{
    m_window.ZoomCanvasRelease(wParam, UnpackZoomRelease(lParam, ZoomOrigin()));
    return 0;
}

void ZoomControls::SetUpZoomView()
{
    if (m_bmpZoomView.IsEmpty()) m_bmpZoomView = Bitmap(kZoomViewSize, kZoomViewSize, 32);
    DeviceContext(&m_bmpZoomView).PatBlt(0, 0, kZoomViewSize, kZoomViewSize, WHITENESS);
}

Point ZoomControls::ZoomOrigin() const
{
    // The box may hold a corner typed past the edge; the segment in use, framed, edited and
    // saved, is the square on the panel nearest to it.
    const Point typed = ParseCoords(m_strZoomCoords);
    return ClampZoomOrigin(typed.x, typed.y);
}

void ZoomControls::PaintSegmentFrame(DeviceContext& dc)
{
    // Drawn over the finished picture, so that its white gaps show over black screens too;
    // it is never part of the canvas.
    if (!m_bZoomActive) return;
    const Point at = ZoomOrigin();
    m_zoomSegment.SetSegment(m_nZoomCode, at.x, at.y);
    const Pen pen = dc.SelectPen(Pen(PS_DOT, 1, RGB(0, 0, 0)));
    const Brush brush = dc.SelectBrush(StockBrush(NULL_BRUSH));
    const int previousRop = dc.SetROP2(R2_COPYPEN);
    // The gaps between the dots are painted white, so that the frame shows over black too.
    const int previousMode = dc.SetBkMode(OPAQUE);
    const COLORREF previousBk = dc.SetBkColor(RGB(255, 255, 255));
    dc.Rectangle(m_zoomSegment.m_rect);
    dc.SetBkColor(previousBk);
    dc.SetBkMode(previousMode);
    dc.SetROP2(previousRop);
    dc.SelectBrush(brush);
    dc.SelectPen(pen);
}

void ZoomControls::RedrawZoomWindow()
{
    if (m_pZoomDlg) m_pZoomDlg->RedrawWindow();
}

void ZoomControls::ShowZoomWindow(bool bShow)
{
    // The zoom window stays on the screen while the main window changes: its view is taken
    // from the window's own surface, which nothing can cover, so there is nothing to get
    // out of the way of (and hiding it would make it flicker at every stored screen).
    if (m_pZoomDlg && bShow && !m_pZoomDlg->isVisible()) m_pZoomDlg->show();
}

void ZoomControls::ZoomWindowClosing()
{
    m_bZoomWindowOpen = 0;
    m_window.SetDlgItemText(IDC_BUTTON_EDIT_ZOOM_SEG, kEditZoomSegCaption);
}
