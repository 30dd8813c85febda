#include "window/board/BoardLogControl.h"

#include "window/board/BoardLogWindow.h"

BoardLogControl::BoardLogControl(BoardLogOwner& owner) : m_owner(owner) {}

BoardLogControl::~BoardLogControl()
{
    // The log window watches the log, which goes before the main window's children do.
    delete m_window;
    m_window = nullptr;
}

void BoardLogControl::OnBoardLog()
{
    if (!m_window) m_window = new BoardLogWindow(m_log, m_owner.GetPrompts(), m_owner.Widget());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
