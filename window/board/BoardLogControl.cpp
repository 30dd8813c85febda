#include "window/board/BoardLogControl.h"

#include "platform/link/LinkTap.h"
#include "window/board/BoardLogWindow.h"

BoardLogControl::BoardLogControl(BoardLogOwner& owner) : m_owner(owner)
{
    m_previousTap = SetLinkTap(&m_log);
}

BoardLogControl::~BoardLogControl()
{
    // The log window watches the log, which goes before the main window's children do.
    delete m_window;
    m_window = nullptr;
    SetLinkTap(m_previousTap);
}

void BoardLogControl::OnBoardLog()
{
    if (!m_window) m_window = new BoardLogWindow(m_log, m_owner.GetPrompts(), m_owner.Widget());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
