// The board buttons: ping, clearing and refreshing the panel, and copying display RAM to and
// from the EEPROM pages chosen with the page radios.
#include "shell/CQuillonDlg.h"

#include "board/BoardExchanges.h"
#include "board/DialogBoardEvents.h"

void CQuillonDlg::OnClickedButtonPingTarget()
{
    DialogBoardEvents events(*this);
    PingBoard(events);
}

void CQuillonDlg::OnClickedButtonClearDisplay()
{
    DialogBoardEvents events(*this);
    ClearDisplay(events);
}

void CQuillonDlg::OnClickedButtonGlobalUpdate()
{
    DialogBoardEvents events(*this);
    GlobalUpdate(events);
}

void CQuillonDlg::OnClickedButtonLocalUpdate()
{
    DialogBoardEvents events(*this);
    LocalUpdate(events);
}

void CQuillonDlg::OnClickedButtonEeToRam()
{
    // The page radios are read when a page command runs; a click on them does nothing.
    UpdateData(true);
    DialogBoardEvents events(*this, DialogBoardEvents::Controls::AlreadyRead);
    CopyEepromToRam(m_nPage, events);
}

void CQuillonDlg::OnClickedButtonRamToEe()
{
    UpdateData(true);
    DialogBoardEvents events(*this, DialogBoardEvents::Controls::AlreadyRead);
    CopyRamToEeprom(m_nPage, events);
}
