// The drawing tools and the mouse on the canvas: choosing a tool, dragging a rubber band,
// leaving a figure for the repaint to bake, toggling pixels and erasing the whole screen.
#include "shell/CQuillonDlg.h"

#include "drawing/Pixel.h"
#include "drawing/ToolShapes.h"
#include "platform/ui/BitmapButton.h"
#include "res/ResourceIds.h"

#include <cstring>

namespace {

// A context on the window for the rubber band: inverting, dotted, hollow.
DeviceContext RubberBandContext(CQuillonDlg& dlg)
{
    DeviceContext dc = dlg.GetClientDC();
    dc.SetROP2(R2_NOT);
    dc.SelectPen(dlg.m_penRubber);
    dc.SelectBrush(StockBrush(NULL_BRUSH));
    return dc;
}

} // namespace

void CQuillonDlg::OnClickedButtonDrawOpenRect()
{
    m_nTool = IDC_BUTTON_DRAW_OPEN_RECT;
    m_nMode = -1;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::OnClickedButtonDrawFilledRect()
{
    m_nTool = IDC_BUTTON_DRAW_FILLED_RECT;
    m_nMode = -1;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::OnClickedButtonDrawOpenEllipse()
{
    m_nTool = IDC_BUTTON_DRAW_OPEN_ELLIPSE;
    m_nMode = -1;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::OnClickedButtonDrawFilledEllipse()
{
    m_nTool = IDC_BUTTON_DRAW_FILLED_ELLIPSE;
    m_nMode = -1;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::OnClickedButtonDrawLine()
{
    m_nTool = IDC_BUTTON_DRAW_LINE;
    m_nMode = -1;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::OnClickedButtonDrawPixelToggler()
{
    m_nTool = IDC_BUTTON_DRAW_PIXEL_TOGGLER;
    m_nMode = -1;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::ShowChosenTool()
{
    // The tool's button stays down while the tool is chosen, until another tool or a
    // placement mode takes over.
    const std::pair<BitmapButton*, int> tools[] = {
        {m_ctlDrawOpenRect, IDC_BUTTON_DRAW_OPEN_RECT},
        {m_ctlDrawFilledRect, IDC_BUTTON_DRAW_FILLED_RECT},
        {m_ctlDrawOpenEllipse, IDC_BUTTON_DRAW_OPEN_ELLIPSE},
        {m_ctlDrawFilledEllipse, IDC_BUTTON_DRAW_FILLED_ELLIPSE},
        {m_ctlDrawLine, IDC_BUTTON_DRAW_LINE},
        {m_ctlDrawPixelToggler, IDC_BUTTON_DRAW_PIXEL_TOGGLER},
    };
    for (const auto& [button, id] : tools)
        if (button) button->SetChosen(m_nTool == id && m_nMode == -1);
}

void CQuillonDlg::OnClickedButtonDrawErase()
{
    const bool zoomWindow = m_pZoomDlg != nullptr;
    if (zoomWindow) {
        ShowZoomWindow(false);
        Invalidate(false);
    }
    UpdateData(false);
    RedrawWindow();

    m_pendingFigures.clear();
    // The next repaint starts the history again with a white screen.
    m_screens.clear();
    m_nScreenCount = 0;
    m_nUnsavedScreens = 0;
    GetClientDC().PatBlt(0, 0, kCanvasWidth, kCanvasHeight, WHITENESS);

    // Whatever files and read-backs left behind goes too.
    m_strImagePath.clear();
    m_strFileName.clear();
    m_bShowPanelBitmap = 0;
    m_bBitmapLoaded = 0;
    m_bSegmentLoaded = 0;
    ShowFileNameInCaption("");

    std::memset(m_bmpCanvas.Bits(), 0xFF, m_bmpCanvas.SizeInBytes());
    m_strBarcodeText.clear();
    m_strCoords = "0, 0";

    UpdateData(false);
    RedrawWindow();
    RefreshWindow();
    if (zoomWindow) {
        ShowZoomWindow(true);
        RedrawZoomWindow();
        RedrawWindow();
    }
}

void CQuillonDlg::OnLButtonDown(unsigned /*nFlags*/, Point point)
{
    if (!kToolPressArea.Contains(point.x, point.y)) return;
    point = ClampToCanvas(point);
    m_bDragging = 1;
    m_bButtonDown = 1;
    m_ptAnchor = m_ptCurrent = point;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::OnMouseMove(unsigned /*nFlags*/, Point point)
{
    point = ClampToCanvas(point);
    if (m_bDragging) {
        // Inverting twice restores: the old band goes, the new one appears.
        DeviceContext dc = RubberBandContext(*this);
        const RubberBand shape = RubberBandOfTool(m_nTool);
        DrawRubberBand(dc, shape, m_ptAnchor, m_ptCurrent);
        DrawRubberBand(dc, shape, m_ptAnchor, point);
    }
    m_ptCurrent = point;
    if (m_bZoomWindowOpen && m_bDragging && m_zoomSegment.m_rect.Contains(point.x, point.y))
        RedrawZoomWindow();
}

void CQuillonDlg::OnLButtonUp(unsigned /*nFlags*/, Point point)
{
    m_bDragging = 0;
    if (!m_bButtonDown) return;
    m_bButtonDown = 0;
    point = ClampToCanvas(point);

    DeviceContext dc = RubberBandContext(*this);
    std::unique_ptr<CFigure> figure;
    if (m_nTool == IDC_BUTTON_DRAW_PIXEL_TOGGLER) {
        // The pixel takes the opposite of what the window shows there, in the window and in
        // the canvas at once; the figure records it in the history.
        const COLORREF shown = dc.GetPixel(point.x, point.y);
        const COLORREF toggled = ~shown & 0x00FFFFFFu;
        dc.SetPixel(point.x, point.y, toggled);
        if (m_dcCanvas) m_dcCanvas->SetPixel(point.x, point.y, toggled);
        m_ptLastPixel = point;
        m_crLastPixel = toggled;
        figure = std::make_unique<CPixel>(point.x, point.y, toggled);
    } else {
        DrawRubberBand(dc, RubberBandOfTool(m_nTool), m_ptAnchor, m_ptCurrent);
        figure = FigureOfTool(m_nTool, m_ptAnchor, point);
    }
    dc.SetROP2(R2_COPYPEN);
    if (figure) m_pendingFigures.push_back(std::move(figure));

    const bool zoomWindow = m_bZoomWindowOpen != 0;
    if (zoomWindow) ShowZoomWindow(false);
    RedrawWindow();
    if (zoomWindow) {
        ShowZoomWindow(true);
        RedrawZoomWindow();
    }
}

void CQuillonDlg::OnRButtonDown(unsigned /*nFlags*/, Point /*point*/)
{
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}
