// Qt's events of the main window turned into what the handlers take: keys before the
// controls see them, Enter and Esc, the close box, the window menu, the mouse of the
// client area and dropped files.
#include "window/shell/CQuillonDlg.h"

#include "platform/ui/Keys.h"
#include "res/ResourceIds.h"
#include "window/keys/WindowKeys.h"
#include "window/shell/CanvasWidget.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QWheelEvent>

namespace {

bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
    return files;
}

} // namespace

bool CQuillonDlg::SelectionKey(QWidget* target, const QKeyEvent& key)
{
    FocusPlace focus = FocusPlace::Other;
    if (target && target == m_canvas)
        focus = FocusPlace::Canvas;
    else if (target && target == GetDlgItem(IDC_EDIT_VCOM))
        focus = FocusPlace::VcomBox;
    else if (qobject_cast<QLineEdit*>(target) || qobject_cast<QAbstractSpinBox*>(target))
        focus = FocusPlace::TextBox;
    const std::optional<WindowCommand> command = CommandForKey(key, focus);
    if (!command) return false;
    // The item commands act on a selection; without one the key goes on as before.
    const bool selected = m_tools.SelectChosen() && !m_select.Selection().IsEmpty();
    switch (*command) {
    case WindowCommand::Copy:
        OnEditCopy();
        return true;
    case WindowCommand::Paste:
        OnEditPaste();
        return true;
    case WindowCommand::SelectTool:
        if (m_tools.SelectChosen()) return true;
        OnCommand(IDC_BUTTON_SELECT);
        return true;
    case WindowCommand::DeleteItems:
        if (!selected) return false;
        OnDeleteItems();
        return true;
    case WindowCommand::DuplicateItems:
        if (!selected) return false;
        OnDuplicateItems();
        return true;
    case WindowCommand::RaiseItems:
        if (!selected) return false;
        OnRaiseItems();
        return true;
    case WindowCommand::LowerItems:
        if (!selected) return false;
        OnLowerItems();
        return true;
    default:
        return false;
    }
}

bool CQuillonDlg::PreTranslateMessage(QWidget* target, const QKeyEvent& key)
{
    // Tooltips follow the mouse by themselves; nothing to relay.
    if (IsCtrlZ(key)) {
        // Rolls back a screen wherever the focus is. The key is used up: a text box must not
        // also undo its typing on it, which Ctrl+Y could not bring back.
        OnCommand(ID_EDIT_UNDO);
        return true;
    }
    if (IsRedoKey(key)) {
        // Steps forward again through screens rolled back; the key is used up.
        OnCommand(ID_EDIT_REDO);
        return true;
    }
    if (IsEnter(key) && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier &&
        target == GetDlgItem(IDC_EDIT_BARCODE_TEXT) && m_placement.m_nMode == kModeText) {
        // Text mode's text on several lines, in their editor.
        m_placement.EditTextLines();
        return true;
    }
    if (IsEnter(key) && target == GetDlgItem(IDC_EDIT_VCOM)) {
        // As the "Write VCOM Voltage to PMIC" button. The key is used up: a line break in
        // the box would make it unreadable as a number.
        OnCommand(IDC_BUTTON_WRITE_VCOM);
        return true;
    }
    return SelectionKey(target, key);
}

bool CQuillonDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && m_canvas) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            if (ClientAreaMouse(event)) return true;
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::KeyPress && m_bCreated && isVisible()) {
        // A key travels from the focus widget up through its parents; the window looks at
        // it once, where it starts.
        QWidget* first = focusWidget() ? focusWidget() : this;
        if (watched == first && (first == this || isAncestorOf(first)))
            return PreTranslateMessage(first, *static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

void CQuillonDlg::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && event->key() == Qt::Key_Escape) {
        OnCommand(IDCANCEL);
    } else if (plain && IsEnter(*event)) {
        // A push button with the focus takes Enter itself; anywhere else Enter is the
        // dialog's OK, which does nothing.
        OnCommand(IDOK);
    } else if (plain && event->key() == Qt::Key_F1) {
        OnSysCommand(IDM_ABOUTBOX, 0);
    } else if (plain && event->key() == Qt::Key_F2) {
        OnBoardLog();
    } else if (plain && event->key() == Qt::Key_F3) {
        OnItems();
    } else {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CQuillonDlg::closeEvent(QCloseEvent* event)
{
    m_bEnded = false;
    OnClose();
    // Not ended: the user chose to keep the window.
    if (m_bEnded)
        event->accept();
    else
        event->ignore();
}

void CQuillonDlg::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_windowMenu) m_windowMenu->popup(event->globalPos());
    event->accept();
}

void CQuillonDlg::ForwardMouse(const QMouseEvent& event)
{
    MouseInput input;
    if (!ToMouseInput(event, *this, *this, input)) return;
    // A position sent to the dialog itself counts as one of the client area (the client area
    // reports its own, ClientAreaMouse); beside the canvas too a point counts in the canvas's
    // pixels at its scale.
    if (m_canvas) input.point = m_canvas->ClientPointAt(event.position() - m_canvas->pos());
    ClientMouse(input);
    if (m_canvas) m_canvas->update();
}

bool CQuillonDlg::ClientAreaMouse(QEvent* event)
{
    MouseInput input;
    bool taken = false;
    QPointF at;
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
        taken = ToMouseInput(*mouse, *m_client, *m_client, input);
        at = mouse->position();
    } else if (auto* wheel = dynamic_cast<QWheelEvent*>(event)) {
        taken = ToMouseInput(*wheel, *m_client, *m_client, input);
        at = wheel->position();
    }
    if (!taken) return false;
    input.point = m_canvas->ClientPointAt(at - m_canvas->pos());
    ClientMouse(input);
    m_canvas->update();
    return true;
}

void CQuillonDlg::mousePressEvent(QMouseEvent* event)
{
    ForwardMouse(*event);
}
void CQuillonDlg::mouseReleaseEvent(QMouseEvent* event)
{
    ForwardMouse(*event);
}
void CQuillonDlg::mouseMoveEvent(QMouseEvent* event)
{
    ForwardMouse(*event);
}

void CQuillonDlg::wheelEvent(QWheelEvent* event)
{
    MouseInput input;
    if (!ToMouseInput(*event, *this, *this, input)) return;
    if (m_canvas) input.point = m_canvas->ClientPointAt(event->position() - m_canvas->pos());
    ClientMouse(input);
    if (m_canvas) m_canvas->update();
}

void CQuillonDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void CQuillonDlg::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> files = LocalFiles(event->mimeData());
    if (files.empty()) return;
    event->acceptProposedAction();
    m_files.OnDropFiles(files);
    if (m_canvas) m_canvas->update();
}
