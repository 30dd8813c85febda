#include "board/CommandSteps.h"

#include "board/BoardLink.h"

BoardCommand::BoardCommand(BoardEvents& events, BoardText statusBox)
    : m_messages(events), m_events(events), m_statusBox(statusBox)
{
}

BoardCommand::~BoardCommand()
{
    Close();
}

bool BoardCommand::Open()
{
    Close();
    const int opened = OpenPort();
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
    FT_Close(BoardHandle);
}

int FramePacket(std::initializer_list<std::uint8_t> bytes)
{
    int i = 0;
    for (std::uint8_t b : bytes) CommandBuffer[i++] = b;
    return BuildPacket(i);
}
