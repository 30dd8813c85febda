// The drawing tools and the mouse on the canvas: choosing a tool, dragging a rubber band,
// storing the figure it leaves, toggling pixels and erasing the whole screen.
#include "window/shell/CQuillonDlg.h"

#include "barcode/Placement.h"
#include "drawing/ToolShapes.h"
#include "platform/files/FileNames.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"

#include <cstring>
#include <string>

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

void CQuillonDlg::SelectTool(int tool)
{
    // A tool leaves the placement modes.
    m_nTool = tool;
    m_nMode = kModeTool;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::OnClickedButtonDrawOpenRect()
{
    SelectTool(IDC_BUTTON_DRAW_OPEN_RECT);
}

void CQuillonDlg::OnClickedButtonDrawFilledRect()
{
    SelectTool(IDC_BUTTON_DRAW_FILLED_RECT);
}

void CQuillonDlg::OnClickedButtonDrawOpenEllipse()
{
    SelectTool(IDC_BUTTON_DRAW_OPEN_ELLIPSE);
}

void CQuillonDlg::OnClickedButtonDrawFilledEllipse()
{
    SelectTool(IDC_BUTTON_DRAW_FILLED_ELLIPSE);
}

void CQuillonDlg::OnClickedButtonDrawLine()
{
    SelectTool(IDC_BUTTON_DRAW_LINE);
}

void CQuillonDlg::OnClickedButtonDrawPixelToggler()
{
    SelectTool(IDC_BUTTON_DRAW_PIXEL_TOGGLER);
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
        if (button) button->SetChosen(m_nTool == id && m_nMode == kModeTool);
}

void CQuillonDlg::OnClickedButtonDrawErase()
{
    if (!MayErase()) return;
    EraseEntireScreen();
}

bool CQuillonDlg::MayErase()
{
    // As closing does: screens stored since the last save or load would be lost without a
    // word. Esc and the close box answer No.
    if (m_nUnsavedScreens <= 0) return true;
    QuestionRequest question;
    question.caption = "Quillon";
    question.text = m_nUnsavedScreens == 1 ? "Erase the canvas and its 1 screen?"
                                           : "Erase the canvas and its " +
                                                 std::to_string(m_nUnsavedScreens) + " screens?";
    question.buttons = {"&Yes", "&No"};
    question.defaultButton = 1;
    question.cancelButton = 1;
    return GetPrompts().AskQuestion(question) == 0;
}

void CQuillonDlg::EraseEntireScreen()
{
    const bool zoomWindow = m_pZoomDlg != nullptr;
    if (zoomWindow) {
        ShowZoomWindow(false);
        Invalidate(false);
    }
    UpdateData(false);
    RedrawWindow();

    // The next repaint starts the history again with a white screen; the pixel last toggled
    // went with its screen and is not set again.
    ForgetToggledPixel();
    m_history.Clear();
    m_nUnsavedScreens = 0;
    GetClientDC().PatBlt(0, 0, kCanvasWidth, kCanvasHeight, WHITENESS);

    // Whatever files and read-backs left behind goes too.
    m_strImagePath.clear();
    m_strFileName.clear();
    m_bShowPanelBitmap = 0;
    m_bBitmapLoaded = 0;
    m_bSegmentLoaded = 0;
    ShowFileNameInCaption("");

    SetCanvas(StoredScreen{Screen::OfRaster(WhiteFrame()), {}});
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

void CQuillonDlg::StoreWaitingItem()
{
    const bool placed = m_bSegmentLoaded == 1;
    const bool bitmapFile = m_bBitmapLoaded == 1 && EndsWithIgnoringCase(m_strImagePath, ".bmp");
    if (!placed && !bitmapFile) return;
    // Stored as "Commit" in "Images" mode stores it, where the user placed it; from then on it
    // is part of the screen, no longer a layer waiting over it.
    const int mode = m_nMode;
    m_nMode = kModeImages;
    StoreImage();
    m_bSegmentLoaded = 0;
    m_bBitmapLoaded = 0;
    m_nMode = mode;
    RedrawWindow();
}

void CQuillonDlg::ForgetToggledPixel()
{
    m_crLastPixel.reset();
    m_nLastPixelScreen = 0;
}

void CQuillonDlg::OnLButtonDown(unsigned /*nFlags*/, Point point)
{
    // A press on the placed item takes it; anywhere else the tools have the press.
    if (BeginPlacementDrag(point)) return;
    if (!kToolPressArea.Contains(point.x, point.y)) return;
    point = ClampToCanvas(point);
    // A document, picture, bitmap file or icon still waiting to be placed becomes a screen of
    // its own before the figure starts: the figure is drawn over it, and Ctrl+Z takes the
    // figure off first, then the item.
    if (RubberBandOfTool(m_nTool) != RubberBand::None || m_nTool == IDC_BUTTON_DRAW_PIXEL_TOGGLER)
        StoreWaitingItem();
    m_bDragging = 1;
    m_bButtonDown = 1;
    m_ptAnchor = m_ptCurrent = point;
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::OnMouseMove(unsigned /*nFlags*/, Point point)
{
    if (m_bPlacementDrag) {
        MovePlacementDrag(point);
        return;
    }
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
    if (m_bPlacementDrag) {
        EndPlacementDrag();
        return;
    }
    m_bDragging = 0;
    if (!m_bButtonDown) return;
    m_bButtonDown = 0;
    point = ClampToCanvas(point);

    DeviceContext dc = RubberBandContext(*this);
    ToolRelease release = ReleaseTool(m_nTool, m_ptAnchor, point, dc.GetPixel(point.x, point.y));
    if (release.togglesPixel) {
        dc.SetPixel(point.x, point.y, release.pixelColour);
        if (m_dcCanvas) m_dcCanvas->SetPixel(point.x, point.y, release.pixelColour);
        m_ptLastPixel = point;
        m_crLastPixel = release.pixelColour;
        m_nLastPixelScreen = 0;
    } else {
        DrawRubberBand(dc, release.bandToRemove, m_ptAnchor, m_ptCurrent);
    }
    dc.SetROP2(R2_COPYPEN);

    const bool zoomWindow = m_bZoomWindowOpen != 0;
    if (zoomWindow) ShowZoomWindow(false);
    // The toggled pixel is in the canvas already; a figure is drawn over it.
    if (release.togglesPixel) {
        if (StoreScreen()) m_bBitmapLoaded = 0;
    } else if (const std::optional<FigureShape> shape = FigureShapeOfTool(m_nTool);
               shape && release.figure) {
        StoreFigure(FigureBetween(*shape, m_ptAnchor, point));
    }
    RedrawWindow();
    if (release.togglesPixel) m_nLastPixelScreen = ScreenCount();
    if (zoomWindow) {
        ShowZoomWindow(true);
        RedrawZoomWindow();
    }
}

void CQuillonDlg::OnRButtonDown(unsigned /*nFlags*/, Point /*point*/)
{
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}
