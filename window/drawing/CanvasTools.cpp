// The drawing tools and the mouse on the canvas: choosing a tool, dragging a rubber band,
// storing the figure it leaves, toggling pixels and erasing the whole screen.
#include "window/drawing/CanvasTools.h"

#include "barcode/Placement.h"
#include "drawing/ToolShapes.h"
#include "panel/PanelFormats.h"
#include "platform/files/FileNames.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "screen/Screen.h"
#include "screen/ScreenItem.h"

#include <string>
#include <utility>

DeviceContext CanvasTools::RubberBandContext()
{
    DeviceContext dc = m_window.GetClientDC();
    dc.SetROP2(R2_NOT);
    dc.SelectPen(m_penRubber);
    dc.SelectBrush(StockBrush(NULL_BRUSH));
    return dc;
}

void CanvasTools::SelectTool(int tool)
{
    // A tool leaves the placement modes.
    m_nTool = tool;
    m_window.SetPlacementMode(kModeTool);
    m_window.RedrawWindow();
    if (m_window.ZoomWindowOpen()) m_window.RedrawZoomWindow();
}

void CanvasTools::OnClickedButtonDrawOpenRect()
{
    SelectTool(IDC_BUTTON_DRAW_OPEN_RECT);
}

void CanvasTools::OnClickedButtonDrawFilledRect()
{
    SelectTool(IDC_BUTTON_DRAW_FILLED_RECT);
}

void CanvasTools::OnClickedButtonDrawOpenEllipse()
{
    SelectTool(IDC_BUTTON_DRAW_OPEN_ELLIPSE);
}

void CanvasTools::OnClickedButtonDrawFilledEllipse()
{
    SelectTool(IDC_BUTTON_DRAW_FILLED_ELLIPSE);
}

void CanvasTools::OnClickedButtonDrawLine()
{
    SelectTool(IDC_BUTTON_DRAW_LINE);
}

void CanvasTools::OnClickedButtonDrawPixelToggler()
{
    SelectTool(IDC_BUTTON_DRAW_PIXEL_TOGGLER);
}

void CanvasTools::OnClickedButtonSelect()
{
    SelectTool(IDC_BUTTON_SELECT);
}

bool CanvasTools::SelectChosen() const
{
    return m_nTool == IDC_BUTTON_SELECT && m_window.PlacementMode() == kModeTool;
}

void CanvasTools::ShowChosenTool()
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
        {m_ctlSelect, IDC_BUTTON_SELECT},
    };
    const bool toolMode = m_window.PlacementMode() == kModeTool;
    for (const auto& [button, id] : tools)
        if (button) button->SetChosen(m_nTool == id && toolMode);
}

void CanvasTools::OnClickedButtonDrawErase()
{
    if (!MayErase()) return;
    EraseEntireScreen();
}

bool CanvasTools::MayErase()
{
    // As closing does: screens stored since the last save or load would be lost without a
    // word. Esc and the close box answer No.
    const int unsaved = m_window.UnsavedScreens();
    if (unsaved <= 0) return true;
    QuestionRequest question;
    question.caption = "Quillon";
    question.text = unsaved == 1
                        ? "Erase the canvas and its 1 screen?"
                        : "Erase the canvas and its " + std::to_string(unsaved) + " screens?";
    question.buttons = {"&Yes", "&No"};
    question.defaultButton = 1;
    question.cancelButton = 1;
    return m_window.GetPrompts().AskQuestion(question) == 0;
}

void CanvasTools::EraseEntireScreen()
{
    const bool zoomWindow = m_window.ZoomWindowExists();
    if (zoomWindow) {
        m_window.ShowZoomWindow(false);
        m_window.Invalidate(false);
    }
    m_window.UpdateData(false);
    m_window.RedrawWindow();

    // The next repaint starts the history again with a white screen; the pixel last toggled
    // went with its screen and is not set again.
    ForgetToggledPixel();
    m_window.ClearHistory();
    m_window.GetClientDC().PatBlt(0, 0, kPanelWidth, kPanelHeight, WHITENESS);

    // Whatever files and read-backs left behind goes too.
    m_window.ForgetImageFiles();
    m_window.SetBitmapLoaded(0);
    m_window.SetSegmentLoaded(0);
    m_window.ShowFileNameInCaption("");

    m_window.SetCanvasScreen(StoredScreen{Screen::OfRaster(WhiteFrame()), {}});
    m_window.ClearPlacement();

    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_window.RefreshWindow();
    if (zoomWindow) {
        m_window.ShowZoomWindow(true);
        m_window.RedrawZoomWindow();
        m_window.RedrawWindow();
    }
}

void CanvasTools::StoreWaitingItem()
{
    const bool placed = m_window.SegmentLoaded() == 1;
    const bool bitmapFile =
        m_window.BitmapLoaded() == 1 && EndsWithIgnoringCase(m_window.ImagePath(), ".bmp");
    if (!placed && !bitmapFile) return;
    // Stored as "Commit" in "Images" mode stores it, where the user placed it; from then on it
    // is part of the screen, no longer a layer waiting over it.
    const int mode = m_window.PlacementMode();
    m_window.SetPlacementMode(kModeImages);
    m_window.StoreWaitingImage();
    m_window.SetSegmentLoaded(0);
    m_window.SetBitmapLoaded(0);
    m_window.SetPlacementMode(mode);
    m_window.RedrawWindow();
}

void CanvasTools::ForgetToggledPixel()
{
    m_crLastPixel.reset();
    m_nLastPixelScreen = 0;
}

std::optional<std::pair<Point, COLORREF>> CanvasTools::PixelToSetAgain() const
{
    if (m_nTool != IDC_BUTTON_DRAW_PIXEL_TOGGLER || !m_crLastPixel) return std::nullopt;
    return std::pair{m_ptLastPixel, *m_crLastPixel};
}

void CanvasTools::OnLButtonDown(unsigned nFlags, Point point)
{
    // A press on the placed item takes it; anywhere else the tools have the press.
    if (m_window.BeginPlacementDrag(point)) return;
    if (SelectChosen()) {
        if (MouseHandlers* select = m_window.SelectionMouse()) select->OnLButtonDown(nFlags, point);
        return;
    }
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
    m_window.RedrawWindow();
    if (m_window.ZoomWindowOpen()) m_window.RedrawZoomWindow();
}

void CanvasTools::OnMouseMove(unsigned nFlags, Point point)
{
    if (m_window.PlacementDragging()) {
        m_window.MovePlacementDrag(point);
        return;
    }
    if (SelectChosen()) {
        if (MouseHandlers* select = m_window.SelectionMouse()) select->OnMouseMove(nFlags, point);
        return;
    }
    point = ClampToCanvas(point);
    if (m_bDragging) {
        // Inverting twice restores: the old band goes, the new one appears.
        DeviceContext dc = RubberBandContext();
        const RubberBand shape = RubberBandOfTool(m_nTool);
        DrawRubberBand(dc, shape, m_ptAnchor, m_ptCurrent);
        DrawRubberBand(dc, shape, m_ptAnchor, point);
    }
    m_ptCurrent = point;
    if (m_window.ZoomWindowOpen() && m_bDragging &&
        m_window.ZoomSegmentRect().Contains(point.x, point.y))
        m_window.RedrawZoomWindow();
}

void CanvasTools::OnLButtonUp(unsigned nFlags, Point point)
{
    if (m_window.PlacementDragging()) {
        m_window.EndPlacementDrag();
        return;
    }
    if (SelectChosen()) {
        if (MouseHandlers* select = m_window.SelectionMouse()) select->OnLButtonUp(nFlags, point);
        return;
    }
    m_bDragging = 0;
    if (!m_bButtonDown) return;
    m_bButtonDown = 0;
    point = ClampToCanvas(point);

    DeviceContext dc = RubberBandContext();
    ToolRelease release = ReleaseTool(m_nTool, m_ptAnchor, point, dc.GetPixel(point.x, point.y));
    if (release.togglesPixel) {
        dc.SetPixel(point.x, point.y, release.pixelColour);
        m_window.SetCanvasPixel(point, release.pixelColour);
        m_ptLastPixel = point;
        m_crLastPixel = release.pixelColour;
        m_nLastPixelScreen = 0;
    } else {
        DrawRubberBand(dc, release.bandToRemove, m_ptAnchor, m_ptCurrent);
    }
    dc.SetROP2(R2_COPYPEN);

    const bool zoomWindow = m_window.ZoomWindowOpen();
    if (zoomWindow) m_window.ShowZoomWindow(false);
    // The toggled pixel is in the canvas already; a figure is drawn over it.
    if (release.togglesPixel) {
        if (m_window.StoreCanvas()) m_window.SetBitmapLoaded(0);
    } else if (const std::optional<FigureShape> shape = FigureShapeOfTool(m_nTool);
               shape && release.figure) {
        m_window.StoreToolFigure(FigureBetween(*shape, m_ptAnchor, point));
    }
    m_window.RedrawWindow();
    if (release.togglesPixel) m_nLastPixelScreen = m_window.HistoryCount();
    if (zoomWindow) {
        m_window.ShowZoomWindow(true);
        m_window.RedrawZoomWindow();
    }
}

void CanvasTools::OnLButtonDblClk(unsigned nFlags, Point point)
{
    // Only the Select tool has a use for a double click: the item's editor.
    MouseHandlers* select = m_window.SelectionMouse();
    if (select && SelectChosen() && !m_window.PlacementDragging())
        select->OnLButtonDblClk(nFlags, point);
}

void CanvasTools::OnRButtonDown(unsigned /*nFlags*/, Point /*point*/)
{
    if (m_window.ZoomWindowOpen()) m_window.RedrawZoomWindow();
}

void CanvasTools::ZoomCanvasMove(unsigned nFlags, Point previous, Point current)
{
    // The band OnMouseMove takes away is the one drawn for the zoom window's last event.
    m_ptCurrent = previous;
    OnMouseMove(nFlags, current);
}

void CanvasTools::ZoomCanvasPress(unsigned nFlags, Point point)
{
    m_ptCurrent = m_ptAnchor = point;
    OnLButtonDown(nFlags, point);
}
