#include "board/BoardWaits.h"

#include "board/BoardLink.h"
#include "platform/clock/Clock.h"

void WritePacket(int n)
{
    DWORD written = 0;
    FT_Write(BoardHandle, TxBuffer, static_cast<DWORD>(n), &written);
}

DWORD PollForBytes(DWORD wanted, long polls, int sleepMs)
{
    DWORD waiting = 0;
    for (long i = 0; i < polls; ++i) {
        FT_GetQueueStatus(BoardHandle, &waiting);
        if (waiting >= wanted) break;
        if (sleepMs > 0) CurrentClock().SleepMs(sleepMs);
    }
    return waiting;
}

DWORD ReadReply(DWORD count)
{
    if (count > sizeof RxBuffer) count = sizeof RxBuffer;
    DWORD read = 0;
    FT_Read(BoardHandle, RxBuffer, count, &read);
    return read;
}
