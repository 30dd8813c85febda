// The main window's data exchange: every control bound to a field, in the order they are
// read and written.
#include "window/shell/CQuillonDlg.h"

#include "platform/ui/BitmapButton.h"
#include "platform/ui/DataExchange.h"
#include "res/ResourceIds.h"
#include "segments/IconSlots.h"

#include <QProgressBar>
#include <QPushButton>

// Returns false before the window is created, and otherwise true unless a range check in
// DoDataExchange failed. While values go out to the controls (bSaveAndValidate false),
// m_bWritingControls is raised, so the text and selection signals wired in ConnectControls skip
// their handlers and the program's own writes don't look like typing.
bool CQuillonDlg::UpdateData(bool bSaveAndValidate)
{
    if (!m_bCreated) return false;
    CDataExchange dx(m_controls, bSaveAndValidate, *m_prompts);
    // The flag is saved and restored rather than cleared, so a nested call made while controls are
    // being written leaves it raised for the outer call.
    const bool wasWriting = m_bWritingControls;
    if (!bSaveAndValidate) m_bWritingControls = true;
    DoDataExchange(dx);
    m_bWritingControls = wasWriting;
    return !dx.Failed();
}

// Each line binds one control to one field, in both directions; the order here is the order fields
// are read and written. Each range check comes straight after the DDX_Text it checks, so it sees
// the value just read.
void CQuillonDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_BUTTON_LOAD_IMAGE, m_ctlLoadImage);
    DDX_Control(dx, IDC_BUTTON_SAVE_IMAGE, m_ctlSaveImage);
    DDX_Text(dx, IDC_EDIT_STATUS, m_boardBoxes.status);
    DDX_Control(dx, IDC_PROGRESS, m_boardBoxes.progress);
    DDX_Text(dx, IDC_EDIT_LOAD_CRC, m_files.m_strLoadCrc);
    DDX_Text(dx, IDC_EDIT_RAM_CRC, m_boardBoxes.ramCrc);
    DDX_Radio(dx, IDC_RADIO_PAGE1, m_display.m_nPage);
    DDX_Text(dx, IDC_EDIT_PAGE_STATUS, m_boardBoxes.pageStatus);
    DDX_Text(dx, IDC_EDIT_VCOM_STATUS, m_boardBoxes.vcomStatus);
    DDX_Text(dx, IDC_EDIT_CLEAR_STATUS, m_boardBoxes.clearStatus);
    DDX_Text(dx, IDC_EDIT_GLOBAL_UPDATE_STATUS, m_boardBoxes.globalUpdateStatus);
    DDX_Text(dx, IDC_EDIT_LOCAL_UPDATE_STATUS, m_boardBoxes.localUpdateStatus);
    DDX_Radio(dx, IDC_RADIO_PDF417, m_placement.m_nMode);
    DDX_Control(dx, IDC_BUTTON_ACTIVATE_ZOOM, m_zoom.m_ctlActivateZoom);
    DDX_Text(dx, IDC_EDIT_ZOOM_COORDS, m_zoom.m_strZoomCoords);
    DDX_Control(dx, IDC_BUTTON_EDIT_ZOOM_SEG, m_zoom.m_ctlEditZoomSeg);
    DDX_Text(dx, IDC_EDIT_FONT_STATUS, m_boardBoxes.fontStatus);
    DDX_Text(dx, IDC_EDIT_BARCODE_TEXT, m_placement.m_strBarcodeText);
    DDX_Text(dx, IDC_EDIT_COORDS, m_placement.m_strCoords);
    DDX_Text(dx, IDC_EDIT_ICON_TEXT, m_fontIcons.m_strIconText);
    DDX_Text(dx, IDC_EDIT_PMIC_REG, m_power.m_strPmicReg);
    DDX_Text(dx, IDC_STATIC_ICON_POSITION, m_fontIcons.m_strIconPosition);
    // A number outside its range is kept in the field as typed, after the message; the
    // caller learns of it from UpdateData's result (the VCOM write checks its range again).
    DDX_Text(dx, IDC_EDIT_ICON_NUMBER, m_fontIcons.m_nIconNumber);
    // The icon number must lie within kFirstIconSlot..kLastIconSlot, inclusive.
    DDV_MinMaxInt(dx, m_fontIcons.m_nIconNumber, kFirstIconSlot, kLastIconSlot);
    DDX_Text(dx, IDC_EDIT_PMIC_VALUE, m_boardBoxes.pmicValue);
    DDX_Control(dx, IDC_BUTTON_COMMIT, m_ctlCommit);
    DDX_Control(dx, IDC_BUTTON_ROLL_BACK, m_ctlRollBack);
    DDX_Text(dx, IDC_EDIT_VCOM, m_power.m_fVcom);
    // VCOM is accepted only from -5.0 to 0.0, inclusive.
    DDV_MinMaxFloat(dx, m_power.m_fVcom, -5.0f, 0.0f);
    DDX_Text(dx, IDC_STATIC_SCREEN_COUNT, m_screens.m_nScreensShown);
}
