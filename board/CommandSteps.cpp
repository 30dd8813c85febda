#include "board/CommandSteps.h"

#include "board/BoardLink.h"

BoardCommand::BoardCommand(BoardEvents& events) : m_messages(events), m_events(events) {}

BoardCommand::~BoardCommand()
{
    Close();
}

bool BoardCommand::Open()
{
    Close();
    if (OpenPort() == 0) {
        m_open = true;
        return true;
    }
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
