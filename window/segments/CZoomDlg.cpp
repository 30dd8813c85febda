// The zoom window: its view, its buttons and its mouse, which it hands to the main window.
// Kept beside the zoom segment's logic; built into the window layer because it is a dialog.
#include "window/segments/CZoomDlg.h"

#include "panel/PanelFormats.h"
#include "platform/raster/DeviceContext.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MouseInput.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "segments/ZoomRelay.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr COLORREF kViewFrameColor = RGB(255, 0, 0);
// The window's client size in pixels.
constexpr int kZoomClientWidth = 360;
constexpr int kZoomClientHeight = 300;

} // namespace

class CZoomDlg::Handling
{
public:
    explicit Handling(CZoomDlg& dlg) : m_dlg(dlg) { ++m_dlg.m_nHandling; }
    ~Handling() { --m_dlg.m_nHandling; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    CZoomDlg& m_dlg;
};

// The 256 x 256 view at the client origin: shows the zoom view surface and passes the mouse
// on to the window.
class ZoomView : public QWidget
{
public:
    explicit ZoomView(CZoomDlg& dlg) : QWidget(&dlg), m_dlg(dlg)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        setGeometry(kZoomViewRect.left, kZoomViewRect.top, kZoomViewSize, kZoomViewSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Drawn again from the main window as it stands now: a view drawn while the main
        // window was half way through a repaint never stays on the screen.
        m_dlg.OnPaint();
        const Bitmap& view = m_dlg.m_pParentDlg->ZoomViewSurface();
        if (view.IsEmpty()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QImage image(view.Bits(), view.Width(), view.Height(), view.Stride(),
                           QImage::Format_RGB32);
        painter.drawImage(QRect(0, 0, view.Width(), view.Height()), image);
    }
    void mousePressEvent(QMouseEvent* event) override { m_dlg.Mouse(*event, *this); }
    void mouseReleaseEvent(QMouseEvent* event) override { m_dlg.Mouse(*event, *this); }
    void mouseMoveEvent(QMouseEvent* event) override { m_dlg.Mouse(*event, *this); }

private:
    CZoomDlg& m_dlg;
};

CZoomDlg::CZoomDlg(ZoomWindowOwner* pParent, QWidget* ownerWindow)
    : QDialog(ownerWindow), m_pParentDlg(pParent)
{
    m_controls = BuildDialog(*FindDialogTemplate(IDD_ZOOM_DIALOG), this);
    setFixedSize(kZoomClientWidth, kZoomClientHeight);
    setMouseTracking(true);
    m_view = new ZoomView(*this);
    m_view->lower();
    const auto connectButton = [this](int id) {
        if (auto* button = qobject_cast<QPushButton*>(m_controls.Find(id)))
            connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    };
    connectButton(IDOK);
    connectButton(IDCANCEL);
}

CZoomDlg::~CZoomDlg()
{
    // Only this window's own state: the main window may be going away itself.
    if (m_bCursorHeld) m_view->releaseMouse();
}

void CZoomDlg::OnPaint()
{
    ZoomWindowOwner& main = *m_pParentDlg;
    Bitmap& view = main.ZoomViewSurface();
    if (view.IsEmpty()) return;
    DeviceContext dc(&view);
    dc.SetClipRect(kZoomViewRect);
    dc.SelectPen(Pen(PS_SOLID, 1, kViewFrameColor));
    dc.Rectangle(kZoomViewRect);

    // Only what the main window shows: nothing of a segment off the canvas or while the
    // main window is minimised.
    const ZoomSegment& segment = main.Segment();
    const long long x = segment.m_nX;
    const long long y = segment.m_nY;
    const bool shown =
        !main.Minimised() && x < kPanelWidth && y < kPanelHeight && x + 32 > 0 && y + 32 > 0;
    const int width = segment.m_rect.Width();
    const int height = segment.m_rect.Height();
    if (shown && main.ZoomActive() && width > 0 && height > 0) {
        const DeviceContext window(&main.CanvasAsShown());
        dc.StretchBlt(0, 0, kZoomViewSize, kZoomViewSize, window, segment.m_nX, segment.m_nY, width,
                      height, SRCCOPY);
    }
}

void CZoomDlg::RedrawWindow()
{
    OnPaint();
    m_view->update();
}

void CZoomDlg::Closed(std::uint32_t how)
{
    m_pParentDlg->ZoomWindowClosing();
    m_pParentDlg->PostMessage(WM_ZOOM_CLOSED, how, 0);
}

void CZoomDlg::OnOK()
{
    Closed(1);
}

void CZoomDlg::OnCancel()
{
    Closed(2);
}

void CZoomDlg::OnClose()
{
    m_pParentDlg->ZoomWindowClosing();
    // The close box is the Cancel command.
    OnCommand(IDCANCEL);
}

void CZoomDlg::OnCommand(int id)
{
    const Handling handling(*this);
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else if (id == ID_EDIT_UNDO)
        m_pParentDlg->OnEditUndo();
}

bool CZoomDlg::PreTranslateMessage(const QKeyEvent& key)
{
    if (IsCtrlZ(key))
        m_pParentDlg->OnEditUndo();
    else if (IsRedoKey(key))
        m_pParentDlg->OnEditRedo();
    else
        return false;
    return true;
}

void CZoomDlg::accept()
{
    OnOK();
}

void CZoomDlg::reject()
{
    OnCancel();
}

void CZoomDlg::closeEvent(QCloseEvent* event)
{
    OnClose();
    // The window stays until the main window destroys it.
    event->ignore();
}

void CZoomDlg::keyPressEvent(QKeyEvent* event)
{
    const Handling handling(*this);
    if (PreTranslateMessage(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CZoomDlg::mousePressEvent(QMouseEvent* event)
{
    Mouse(*event, *this);
}
void CZoomDlg::mouseReleaseEvent(QMouseEvent* event)
{
    Mouse(*event, *this);
}
void CZoomDlg::mouseMoveEvent(QMouseEvent* event)
{
    Mouse(*event, *this);
}

void CZoomDlg::Mouse(const QMouseEvent& event, const QWidget& from)
{
    const Handling handling(*this);
    MouseInput input;
    // The right button and the wheel do nothing here (the handlers' defaults).
    if (ToMouseInput(event, from, *this, input)) DispatchMouse(input, *this);
}

void CZoomDlg::OnLButtonDown(unsigned nFlags, Point point)
{
    if (!kZoomViewRect.Contains(point.x, point.y)) return;
    HoldCursor();
    m_pParentDlg->PostMessage(WM_ZOOM_LBUTTONDOWN, nFlags, PackZoomPoints(m_ptPrev, point));
    m_ptPrev = point;
}

void CZoomDlg::OnMouseMove(unsigned nFlags, Point point)
{
    if (m_bCursorHeld) point = HeldPoint(point);
    m_pParentDlg->PostMessage(WM_ZOOM_MOUSEMOVE, nFlags, PackZoomPoints(m_ptPrev, point));
    m_ptPrev = point;
}

void CZoomDlg::OnLButtonUp(unsigned nFlags, Point point)
{
    if (m_bCursorHeld) point = HeldPoint(point);
    // The press and the moves were posted; they reach the main window before the release.
    m_pParentDlg->DeliverPostedMessages();
    m_pParentDlg->SendMessage(WM_ZOOM_LBUTTONUP, nFlags, PackZoomRelease(point));
    ReleaseCursor();
}

void CZoomDlg::HoldCursor()
{
    // The windowing system may not let a program confine the pointer (Wayland does not):
    // the view grabs the mouse and keeps the points it passes on inside itself, and where
    // the pointer can be moved (X11) it is put back at the edge.
    m_bCursorHeld = true;
    m_view->grabMouse();
}

void CZoomDlg::ReleaseCursor()
{
    if (!m_bCursorHeld) return;
    m_bCursorHeld = false;
    m_view->releaseMouse();
}

Point CZoomDlg::HeldPoint(Point point)
{
    const Rect box = Intersect(kZoomViewRect, Rect{0, 0, width(), height()});
    if (box.IsEmpty()) return point;
    const Point held{std::clamp(point.x, box.left, box.right - 1),
                     std::clamp(point.y, box.top, box.bottom - 1)};
    if (held != point && QGuiApplication::platformName() == QLatin1String("xcb"))
        QCursor::setPos(mapToGlobal(QPoint(held.x, held.y)));
    return held;
}
