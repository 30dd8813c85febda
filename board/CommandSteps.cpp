/*
 * Opening and closing one command's link: Open always closes any earlier hold first and records
 * busy anew, and Close acts only on an open link, so the destructor's call does nothing after an
 * explicit Close.
 */
#include "board/CommandSteps.h"

BoardCommand::BoardCommand(BoardEvents& events, BoardText statusBox)
    : m_events(events),
      m_link(events.Link(), [&events](const std::string& text) { events.Message(text); }),
      m_statusBox(statusBox)
{
}

BoardCommand::~BoardCommand()
{
    Close();
}

bool BoardCommand::Open()
{
    Close();
    const int opened = m_link.OpenPort();
    m_busy = opened == kOpenPortBusy;
    if (opened == kOpenPortDone) {
        m_open = true;
        return true;
    }
    if (m_busy)
        m_events.Busy(m_statusBox);
    else
        m_events.Message("Open failed.");
    return false;
}

void BoardCommand::Close()
{
    if (!m_open) return;
    m_open = false;
    m_link.Close();
}
