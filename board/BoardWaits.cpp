// The waiting steps the board commands share: writing a framed packet without the 200 ms
// look, polling the receive queue with a budget, and reading a fixed-length reply.
#include "board/BoardLink.h"
#include "platform/clock/Clock.h"

void BoardLink::WritePacket(int n)
{
    if (n < 0) n = 0;
    if (n > static_cast<int>(m_packet.size())) n = static_cast<int>(m_packet.size());
    DWORD written = 0;
    FT_Write(m_link, m_handle, m_packet.data(), static_cast<DWORD>(n), &written);
}

DWORD BoardLink::PollForBytes(DWORD wanted, long polls, int sleepMs)
{
    DWORD waiting = 0;
    for (long i = 0; i < polls; ++i) {
        FT_GetQueueStatus(m_link, m_handle, &waiting);
        if (waiting >= wanted) break;
        if (sleepMs > 0) CurrentClock().SleepMs(sleepMs);
    }
    return waiting;
}

DWORD BoardLink::ReadReply(DWORD count)
{
    if (count > m_reply.size()) count = static_cast<DWORD>(m_reply.size());
    DWORD read = 0;
    FT_Read(m_link, m_handle, m_reply.data(), count, &read);
    return read;
}
