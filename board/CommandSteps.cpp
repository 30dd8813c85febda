#include "board/CommandSteps.h"

#include "board/BoardLink.h"

bool OpenForCommand(BoardEvents& events)
{
    if (OpenPort() == 0) return true;
    events.Message("Open failed.");
    return false;
}

void CloseLink()
{
    FT_Close(BoardHandle);
}

int FramePacket(std::initializer_list<std::uint8_t> bytes)
{
    int i = 0;
    for (std::uint8_t b : bytes) CommandBuffer[i++] = b;
    return BuildPacket(i);
}
