#pragma once
// The "Edit Zoomed Segment" window: the zoom segment magnified eight times in a 256 x 256
// view. Drawing in the view is drawing on the canvas: every mouse event goes to the main
// window as a zoom message, which turns it into canvas points for its own mouse handlers.
// Modeless and owned by the main window; it never ends itself, the main window destroys it.
#include "platform/raster/RasterGeometry.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/MouseInput.h"
#include "window/segments/ZoomWindowOwner.h"

#include <QDialog>
#include <cstdint>

class QKeyEvent;
class QWidget;

class CZoomDlg : public QDialog, public MouseHandlers
{
public:
    // Built from dialog 104; pParent is the main window, ownerWindow the same window as a
    // widget (the zoom window stays above it and goes with it).
    CZoomDlg(ZoomWindowOwner* pParent, QWidget* ownerWindow);
    ~CZoomDlg() override;
    CZoomDlg(const CZoomDlg&) = delete;
    CZoomDlg& operator=(const CZoomDlg&) = delete;

    // Draws the view into the main window's zoom view surface: white with the red frame,
    // and over it the segment as the canvas area of the main window shows it, while the
    // zoom is active.
    void OnPaint();
    // Invalidate and update: the view is drawn now and shown.
    void RedrawWindow();

    // "Done Editing" (IDOK), the hidden "Cancel" (IDCANCEL, also Esc) and the close box.
    void OnOK();
    void OnCancel();
    void OnClose();
    // Commands: IDOK, IDCANCEL and the Undo command.
    void OnCommand(int id);
    // Ctrl+Z rolls back one screen in the main window; false for every other key.
    bool PreTranslateMessage(const QKeyEvent& key);

    // The mouse, in client coordinates of this window.
    void OnLButtonDown(unsigned nFlags, Point point) override;
    void OnMouseMove(unsigned nFlags, Point point) override;
    void OnLButtonUp(unsigned nFlags, Point point) override;

    // The cursor is held to the view between an accepted press and its release.
    bool IsCursorHeld() const { return m_bCursorHeld; }
    // True while one of this window's own handlers runs: it must not be deleted then.
    bool IsHandling() const { return m_nHandling > 0; }
    QWidget* View() const { return m_view; }
    const DialogControls& Controls() const { return m_controls; }

    // QDialog's own endings would hide the window; here they only tell the main window.
    void accept() override;
    void reject() override;

    Point m_ptPrev;
    ZoomWindowOwner* m_pParentDlg;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class ZoomView;
    void Mouse(const QMouseEvent& event, const QWidget& from);
    void HoldCursor();
    void ReleaseCursor();
    // Where the held cursor is kept: the point moved into the view.
    Point HeldPoint(Point point);
    // The main window's zoom message, with the button caption of a closed window.
    void Closed(std::uint32_t how);

    // Counts the handlers of this window under way.
    class Handling;

    DialogControls m_controls;
    QWidget* m_view = nullptr;
    bool m_bCursorHeld = false;
    int m_nHandling = 0;
};
