// The board buttons: ping, clearing and refreshing the panel, and copying display RAM to and
// from the EEPROM pages chosen with the page radios.
#include "board/BoardExchanges.h"
#include "res/ResourceIds.h"
#include "window/board/DialogBoardEvents.h"
#include "window/board/DisplayButtons.h"

void DisplayButtons::OnClickedButtonPingTarget()
{
    m_window.UpdateData(true);
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_PING_TARGET);
    PingBoard(events);
}

void DisplayButtons::OnClickedButtonClearDisplay()
{
    m_window.UpdateData(true);
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_CLEAR_DISPLAY);
    ClearDisplay(events);
}

void DisplayButtons::OnClickedButtonGlobalUpdate()
{
    m_window.UpdateData(true);
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_GLOBAL_UPDATE);
    GlobalUpdate(events);
}

void DisplayButtons::OnClickedButtonLocalUpdate()
{
    m_window.UpdateData(true);
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_LOCAL_UPDATE);
    LocalUpdate(events);
}

void DisplayButtons::OnClickedButtonEeToRam()
{
    // The page radios are read when a page command runs; a click on them does nothing.
    m_window.UpdateData(true);
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_EE_TO_RAM);
    CopyEepromToRam(m_nPage, events);
}

void DisplayButtons::OnClickedButtonRamToEe()
{
    m_window.UpdateData(true);
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_RAM_TO_EE);
    CopyRamToEeprom(m_nPage, events);
}
