// The board buttons: ping, clearing and refreshing the panel, and copying display RAM to and
// from the EEPROM pages chosen with the page radios. Each reads the controls first, so that
// a value the window refuses is told before the link opens.
#include "window/shell/CQuillonDlg.h"

#include "board/BoardExchanges.h"
#include "res/ResourceIds.h"
#include "window/board/DialogBoardEvents.h"

void CQuillonDlg::OnClickedButtonPingTarget()
{
    UpdateData(true);
    DialogBoardEvents events(*this, IDC_BUTTON_PING_TARGET);
    PingBoard(events);
}

void CQuillonDlg::OnClickedButtonClearDisplay()
{
    UpdateData(true);
    DialogBoardEvents events(*this, IDC_BUTTON_CLEAR_DISPLAY);
    ClearDisplay(events);
}

void CQuillonDlg::OnClickedButtonGlobalUpdate()
{
    UpdateData(true);
    DialogBoardEvents events(*this, IDC_BUTTON_GLOBAL_UPDATE);
    GlobalUpdate(events);
}

void CQuillonDlg::OnClickedButtonLocalUpdate()
{
    UpdateData(true);
    DialogBoardEvents events(*this, IDC_BUTTON_LOCAL_UPDATE);
    LocalUpdate(events);
}

void CQuillonDlg::OnClickedButtonEeToRam()
{
    // The page radios are read when a page command runs; a click on them does nothing.
    UpdateData(true);
    DialogBoardEvents events(*this, IDC_BUTTON_EE_TO_RAM);
    CopyEepromToRam(m_nPage, events);
}

void CQuillonDlg::OnClickedButtonRamToEe()
{
    UpdateData(true);
    DialogBoardEvents events(*this, IDC_BUTTON_RAM_TO_EE);
    CopyRamToEeprom(m_nPage, events);
}
