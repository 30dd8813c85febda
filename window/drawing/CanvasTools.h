#pragma once
// The drawing tools and the mouse on the canvas: choosing a tool, dragging a rubber band,
// storing the figure it leaves, toggling pixels and erasing the whole screen. A press on the
// placed item goes to the placement instead, through the window.
#include "platform/raster/Pen.h"
#include "platform/raster/RasterGeometry.h"
#include "platform/ui/MouseInput.h"
#include "window/drawing/ToolsWindow.h"

#include <optional>
#include <utility>

class BitmapButton;

class CanvasTools : public MouseHandlers
{
public:
    explicit CanvasTools(ToolsWindow& window) : m_window(window) {}
    CanvasTools(const CanvasTools&) = delete;
    CanvasTools& operator=(const CanvasTools&) = delete;

    void OnClickedButtonDrawOpenRect();
    void OnClickedButtonDrawFilledRect();
    void OnClickedButtonDrawOpenEllipse();
    void OnClickedButtonDrawFilledEllipse();
    void OnClickedButtonDrawLine();
    void OnClickedButtonDrawPixelToggler();
    // The Select tool: the canvas mouse goes to the selection while it is chosen.
    void OnClickedButtonSelect();
    bool SelectChosen() const;
    // Chooses a drawing tool (the id of its button).
    void SelectTool(int tool);
    // "Erase entire screen": asks first while screens were stored since the last save or
    // load, then erases.
    void OnClickedButtonDrawErase();
    bool MayErase();
    // The erase itself, without a question: also the start of a Replace, a raw panel file
    // and a read-back, which replace the screen by their own choice.
    void EraseEntireScreen();

    // The canvas mouse, in canvas pixels.
    void OnLButtonDown(unsigned nFlags, Point point) override;
    void OnMouseMove(unsigned nFlags, Point point) override;
    void OnLButtonUp(unsigned nFlags, Point point) override;
    void OnLButtonDblClk(unsigned nFlags, Point point) override;
    void OnRButtonDown(unsigned nFlags, Point point) override;
    // Drawing in the zoom window, in canvas points: a move from previous (where the rubber
    // band was drawn for the zoom window's last event) to current, and a press.
    void ZoomCanvasMove(unsigned nFlags, Point previous, Point current);
    void ZoomCanvasPress(unsigned nFlags, Point point);

    // Shows the chosen drawing tool's button as held down.
    void ShowChosenTool();
    // A loaded document, picture or bitmap file, or a fetched icon, waiting to be placed is
    // stored as a screen of its own, where it is shown; nothing when none waits.
    void StoreWaitingItem();
    // The pixel last toggled is no longer set again by the repaint (its screen is gone).
    void ForgetToggledPixel();
    // The pixel last toggled and its colour, while the repaint sets it again in the canvas:
    // the pixel toggler is the tool and that toggle made a screen.
    std::optional<std::pair<Point, COLORREF>> PixelToSetAgain() const;

    int Tool() const { return m_nTool; }
    bool Dragging() const { return m_bDragging != 0; }
    bool ButtonDown() const { return m_bButtonDown != 0; }
    Point Anchor() const { return m_ptAnchor; }
    Point Current() const { return m_ptCurrent; }
    Point LastPixel() const { return m_ptLastPixel; }
    std::optional<COLORREF> LastPixelColour() const { return m_crLastPixel; }
    // The rubber band's pen: dotted, one pixel, drawn inverting.
    const Pen& RubberPen() const { return m_penRubber; }

    // The tool chosen (the id of its button; 0 before the first, kNoTool after a save).
    int m_nTool = 0;
    // The position in the history (1 the first) of the screen the last toggle made; 0 while
    // the repaint has yet to store it.
    int m_nLastPixelScreen = 0;
    // The tool buttons, given their pictures when the window is made.
    BitmapButton* m_ctlDrawOpenRect = nullptr;
    BitmapButton* m_ctlDrawFilledRect = nullptr;
    BitmapButton* m_ctlDrawOpenEllipse = nullptr;
    BitmapButton* m_ctlDrawFilledEllipse = nullptr;
    BitmapButton* m_ctlDrawLine = nullptr;
    BitmapButton* m_ctlDrawPixelToggler = nullptr;
    BitmapButton* m_ctlDrawErase = nullptr;
    BitmapButton* m_ctlSelect = nullptr;

private:
    // A context on the window for the rubber band: inverting, dotted, hollow.
    DeviceContext RubberBandContext();

    ToolsWindow& m_window;
    // The rubber band, the drag and the pixel last toggled (none before the first toggle).
    Pen m_penRubber{PS_DOT, 1, RGB(0, 0, 0)};
    int m_bButtonDown = 0;
    int m_bDragging = 0;
    Point m_ptAnchor;
    Point m_ptCurrent;
    Point m_ptLastPixel;
    std::optional<COLORREF> m_crLastPixel;
};
