// Which handler takes which command, notification and window message.
#include "window/shell/CQuillonDlg.h"

#include "platform/ui/EditBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "res/ResourceIds.h"
#include "window/shell/CanvasWidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Routes one control id and notification code to a member function of the dialog that takes no
// arguments.
struct CommandRoute
{
    int id;
    int code;
    void (CQuillonDlg::*handler)();
};

// OnCommand searches this table before kRoomRoutes and runs only the first entry whose id and code
// both match.
constexpr CommandRoute kCommandRoutes[] = {
    // Commands without a control of their own.
    {IDOK, BN_CLICKED, &CQuillonDlg::OnOK},
    {IDCANCEL, BN_CLICKED, &CQuillonDlg::OnCancel},
    // The window's own.
    {IDC_EDIT_VCOM_STATUS, EN_CHANGE, &CQuillonDlg::OnChangeEditVcomStatus},
    {IDC_EDIT_PMIC_VALUE, EN_CHANGE, &CQuillonDlg::OnChangeEditPmicValue},
    {IDC_EDIT_VCOM, EN_UPDATE, &CQuillonDlg::OnUpdateEditVcom},
    {IDC_RADIO_PAGE1, BN_CLICKED, &CQuillonDlg::OnClickedRadioPage1},
};

// The commands that the window's rooms handle: the board buttons, the drawing tools, the
// placement, the zoom segment, the screen history and the image files.
struct RoomRoute
{
    // Control id, matched with code.
    int id;
    int code;
    // A plain function pointer: the lambdas below capture nothing, so they convert to it, and each
    // reaches into the dialog's rooms itself.
    void (*handler)(CQuillonDlg& dlg);
};

// One control may appear several times with different codes, as IDC_EDIT_COORDS does for
// EN_CHANGE, EN_SETFOCUS and EN_KILLFOCUS. A pair listed both here and in kCommandRoutes would run
// both handlers, because OnCommand stops only within each table. IDC_EDIT_PMIC_VALUE is in both
// tables, but under different codes.
const RoomRoute kRoomRoutes[] = {
    {IDC_BUTTON_SELECT, BN_CLICKED, [](CQuillonDlg& d) { d.Tools().OnClickedButtonSelect(); }},
    {IDC_BUTTON_DRAW_OPEN_RECT, BN_CLICKED,
     [](CQuillonDlg& d) { d.Tools().OnClickedButtonDrawOpenRect(); }},
    {IDC_BUTTON_DRAW_FILLED_RECT, BN_CLICKED,
     [](CQuillonDlg& d) { d.Tools().OnClickedButtonDrawFilledRect(); }},
    {IDC_BUTTON_DRAW_OPEN_ELLIPSE, BN_CLICKED,
     [](CQuillonDlg& d) { d.Tools().OnClickedButtonDrawOpenEllipse(); }},
    {IDC_BUTTON_DRAW_FILLED_ELLIPSE, BN_CLICKED,
     [](CQuillonDlg& d) { d.Tools().OnClickedButtonDrawFilledEllipse(); }},
    {IDC_BUTTON_DRAW_LINE, BN_CLICKED, [](CQuillonDlg& d) { d.Tools().OnClickedButtonDrawLine(); }},
    {IDC_BUTTON_DRAW_PIXEL_TOGGLER, BN_CLICKED,
     [](CQuillonDlg& d) { d.Tools().OnClickedButtonDrawPixelToggler(); }},
    {IDC_BUTTON_DRAW_ERASE, BN_CLICKED,
     [](CQuillonDlg& d) { d.Tools().OnClickedButtonDrawErase(); }},
    {IDC_BUTTON_PING_TARGET, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonPingTarget(); }},
    {IDC_BUTTON_SEND_DISPLAY, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonSendDisplay(); }},
    {IDC_BUTTON_SHOW_TARGET_IMAGE, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonShowTargetImage(); }},
    {IDC_BUTTON_REQUEST_RAM_CRC, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonRequestRamCrc(); }},
    {IDC_BUTTON_CLEAR_DISPLAY, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonClearDisplay(); }},
    {IDC_BUTTON_GLOBAL_UPDATE, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonGlobalUpdate(); }},
    {IDC_BUTTON_LOCAL_UPDATE, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonLocalUpdate(); }},
    {IDC_BUTTON_EE_TO_RAM, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonEeToRam(); }},
    {IDC_BUTTON_RAM_TO_EE, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_display.OnClickedButtonRamToEe(); }},
    {IDC_BUTTON_WRITE_VCOM, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_power.OnClickedButtonWriteVcom(); }},
    {IDC_BUTTON_BACKLIGHT, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_power.OnClickedButtonBacklight(); }},
    {IDC_BUTTON_READ_PMIC_REG, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_power.OnClickedButtonReadPmicReg(); }},
    {IDC_BUTTON_WRITE_PMIC_REG, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_power.OnClickedButtonWritePmicReg(); }},
    {IDC_EDIT_PMIC_REG, EN_CHANGE, [](CQuillonDlg& d) { d.m_power.OnChangeEditPmicReg(); }},
    {IDC_BUTTON_WRITE_FONT, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_fontIcons.OnClickedButtonWriteFont(); }},
    {IDC_BUTTON_SEND_TEXT, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_fontIcons.OnClickedButtonSendText(); }},
    {IDC_BUTTON_SAVE_ICON, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_fontIcons.OnClickedButtonSaveIcon(); }},
    {IDC_BUTTON_GET_TARGET_ICON, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_fontIcons.OnClickedButtonGetTargetIcon(); }},
    {IDC_BUTTON_ICON_ON, BN_CLICKED, [](CQuillonDlg& d) { d.m_fontIcons.OnClickedButtonIconOn(); }},
    {IDC_BUTTON_ICON_OFF, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_fontIcons.OnClickedButtonIconOff(); }},
    {IDC_EDIT_ICON_NUMBER, EN_CHANGE,
     [](CQuillonDlg& d) { d.m_fontIcons.OnChangeEditIconNumber(); }},
    {IDC_EDIT_PMIC_VALUE, EN_SETFOCUS, [](CQuillonDlg& d) { d.m_power.OnSetFocusEditPmicValue(); }},
    {IDC_RADIO_PDF417, BN_CLICKED, [](CQuillonDlg& d) { d.Placement().OnClickedRadioPdf417(); }},
    {IDC_RADIO_QRCODE, BN_CLICKED, [](CQuillonDlg& d) { d.Placement().OnClickedRadioQrcode(); }},
    {IDC_RADIO_ITOF, BN_CLICKED, [](CQuillonDlg& d) { d.Placement().OnClickedRadioItof(); }},
    {IDC_RADIO_TEXT, BN_CLICKED, [](CQuillonDlg& d) { d.Placement().OnClickedRadioText(); }},
    {IDC_RADIO_IMAGES, BN_CLICKED, [](CQuillonDlg& d) { d.Placement().OnClickedRadioImages(); }},
    {IDC_RADIO_SYMBOL, BN_CLICKED, [](CQuillonDlg& d) { d.Placement().OnClickedRadioSymbol(); }},
    {IDC_COMBO_SYMBOLOGY, CBN_SELCHANGE,
     [](CQuillonDlg& d) { d.Placement().OnSelchangeComboSymbology(); }},
    {IDC_BUTTON_SYMBOL_OPTIONS, BN_CLICKED,
     [](CQuillonDlg& d) { d.Placement().OnClickedButtonSymbolOptions(); }},
    {IDC_EDIT_BARCODE_TEXT, EN_CHANGE,
     [](CQuillonDlg& d) { d.Placement().OnChangeEditBarcodeText(); }},
    {IDC_BUTTON_TEXT_FONT, BN_CLICKED,
     [](CQuillonDlg& d) { d.Placement().OnClickedButtonTextFont(); }},
    {IDC_EDIT_COORDS, EN_CHANGE, [](CQuillonDlg& d) { d.Placement().OnChangeEditCoords(); }},
    {IDC_EDIT_COORDS, EN_SETFOCUS, [](CQuillonDlg& d) { d.Placement().OnSetFocusEditCoords(); }},
    {IDC_EDIT_COORDS, EN_KILLFOCUS, [](CQuillonDlg& d) { d.Placement().OnKillFocusEditCoords(); }},
    {IDC_BUTTON_ACTIVATE_ZOOM, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_zoom.OnClickedButtonActivateZoom(); }},
    {IDC_BUTTON_EDIT_ZOOM_SEG, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_zoom.OnClickedButtonEditZoomSeg(); }},
    {IDC_EDIT_ZOOM_COORDS, EN_CHANGE, [](CQuillonDlg& d) { d.m_zoom.OnChangeEditZoomCoords(); }},
    {ID_EDIT_UNDO, BN_CLICKED, [](CQuillonDlg& d) { d.m_screens.OnEditUndo(); }},
    {ID_EDIT_REDO, BN_CLICKED, [](CQuillonDlg& d) { d.m_screens.OnEditRedo(); }},
    {ID_COMMIT_PREVIEW, BN_CLICKED, [](CQuillonDlg& d) { d.m_screens.CommitPreview(); }},
    {ID_COMMIT_IMAGE, BN_CLICKED, [](CQuillonDlg& d) { d.m_screens.CommitImage(); }},
    {IDC_BUTTON_COMMIT, BN_CLICKED, [](CQuillonDlg& d) { d.m_screens.OnClickedButtonCommit(); }},
    {IDC_BUTTON_ROLL_BACK, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_screens.OnClickedButtonRollBack(); }},
    {IDC_BUTTON_SAVE_IMAGE, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_files.OnClickedButtonSaveImage(); }},
    {IDC_BUTTON_LOAD_IMAGE, BN_CLICKED,
     [](CQuillonDlg& d) { d.m_files.OnClickedButtonLoadImage(); }},
};

// Spin notifications carry only an id and a step, so there is no code to match; the step goes to
// the handler as it came.
struct RoomDeltaposRoute
{
    int id;
    void (*handler)(CQuillonDlg& dlg, int delta);
};

// Each spin control reaches the room that owns the matching coordinate: the placement X/Y or the
// zoom X/Y.
const RoomDeltaposRoute kRoomDeltaposRoutes[] = {
    {IDC_SPIN_COORDS_Y,
     [](CQuillonDlg& d, int delta) { d.Placement().OnDeltaposSpinCoordsY(delta); }},
    {IDC_SPIN_COORDS_X,
     [](CQuillonDlg& d, int delta) { d.Placement().OnDeltaposSpinCoordsX(delta); }},
    {IDC_SPIN_ZOOM_X, [](CQuillonDlg& d, int delta) { d.m_zoom.OnDeltaposSpinZoomX(delta); }},
    {IDC_SPIN_ZOOM_Y, [](CQuillonDlg& d, int delta) { d.m_zoom.OnDeltaposSpinZoomY(delta); }},
};

// SendMessage treats this message number as a command whose wParam packs the control id and
// notification code.
constexpr unsigned WM_COMMAND = 0x0111;

} // namespace

// Wires every built control, except those with the IDC_STATIC id, to OnCommand or
// OnNotifyDeltapos, chosen by widget type. The first qobject_cast that succeeds decides, so the
// order of the checks matters for a widget that is more than one of these types. Widgets of any
// other type get no connection.
void CQuillonDlg::ConnectControls()
{
    for (const BuiltControl& c : m_controls.controls) {
        const int id = c.control->id;
        if (id == IDC_STATIC) continue;
        if (auto* edit = qobject_cast<EditBox*>(c.widget)) {
            // One text change raises EN_UPDATE and then EN_CHANGE, in that order. Nothing is
            // raised while UpdateData is writing the controls.
            connect(edit, &QLineEdit::textChanged, this, [this, id] {
                if (m_bWritingControls) return;
                OnCommand(id, EN_UPDATE);
                OnCommand(id, EN_CHANGE);
            });
            // Focus changes are not gated by m_bWritingControls, so they are routed even during a
            // write.
            connect(edit, &EditBox::focusGained, this, [this, id] { OnCommand(id, EN_SETFOCUS); });
            connect(edit, &EditBox::focusLost, this, [this, id] { OnCommand(id, EN_KILLFOCUS); });
        } else if (auto* spin = qobject_cast<SpinButtonCtrl*>(c.widget)) {
            // The spin's step goes through unchanged, signed as the control reports it.
            connect(spin, &SpinButtonCtrl::deltaPos, this,
                    [this, id](int delta) { OnNotifyDeltapos(id, delta); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) {
            // Called with the id alone, so the code is OnCommand's default.
            connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        } else if (auto* list = qobject_cast<QComboBox*>(c.widget)) {
            // As with text, a selection change made while UpdateData writes the controls is not
            // reported.
            connect(list, &QComboBox::currentIndexChanged, this, [this, id] {
                if (m_bWritingControls) return;
                OnCommand(id, CBN_SELCHANGE);
            });
        }
    }
}

// Looks the pair up in kCommandRoutes and then in kRoomRoutes, running at most one handler from
// each table. A pair found in neither table runs nothing, but the canvas still repaints.
void CQuillonDlg::OnCommand(int id, int code)
{
    for (const CommandRoute& route : kCommandRoutes) {
        if (route.id == id && route.code == code) {
            (this->*route.handler)();
            break;
        }
    }
    for (const RoomRoute& route : kRoomRoutes) {
        if (route.id == id && route.code == code) {
            route.handler(*this);
            break;
        }
    }
    // A handler may have drawn straight on the window.
    if (m_canvas) m_canvas->update();
}

// Runs the first route with this id; an id not in the table only repaints the canvas.
void CQuillonDlg::OnNotifyDeltapos(int id, int delta)
{
    for (const RoomDeltaposRoute& route : kRoomDeltaposRoutes) {
        if (route.id == id) {
            route.handler(*this, delta);
            break;
        }
    }
    if (m_canvas) m_canvas->update();
}

// Runs the message at once. For WM_COMMAND the low 16 bits of wParam are the id and the high 16
// the code: 0x030003E9 gives id 0x03E9 (1001) and code 0x0300 (768). The zoom messages return
// their handler's value, and any other message returns 0. The canvas repaints after every message,
// known or not.
long CQuillonDlg::SendMessage(unsigned message, std::uint32_t wParam, std::uint32_t lParam)
{
    long result = 0;
    switch (message) {
    case WM_COMMAND:
        OnCommand(static_cast<int>(wParam & 0xFFFF), static_cast<int>(wParam >> 16));
        break;
    case WM_ZOOM_CLOSED:
        result = m_zoom.OnZoomClosed(wParam, lParam);
        break;
    case WM_ZOOM_MOUSEMOVE:
        result = m_zoom.OnZoomMouseMove(wParam, lParam);
        break;
    case WM_ZOOM_LBUTTONDOWN:
        result = m_zoom.OnZoomLButtonDown(wParam, lParam);
        break;
    case WM_ZOOM_LBUTTONUP:
        result = m_zoom.OnZoomLButtonUp(wParam, lParam);
        break;
    default:
        break;
    }
    if (m_canvas) m_canvas->update();
    return result;
}

// Queued on the event loop through a queued meta-call on this object, so SendMessage runs later
// and its result is dropped.
void CQuillonDlg::PostMessage(unsigned message, std::uint32_t wParam, std::uint32_t lParam)
{
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { SendMessage(message, wParam, lParam); },
        Qt::QueuedConnection);
}

// Delivers this object's queued meta-calls now, including every pending PostMessage, in the order
// they were posted. The caller then sees their effects before it goes on.
void CQuillonDlg::DeliverPostedMessages()
{
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
