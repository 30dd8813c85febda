#include "board/BoardLink.h"

#include "board/BoardProtocol.h"
#include "platform/clock/Clock.h"

#include <cstdio>
#include <cstring>

FT_HANDLE BoardHandle = nullptr;
std::uint8_t CommandBuffer[1000];
std::uint8_t TxBuffer[256];
std::uint8_t RxBuffer[2000];

namespace {

BoardMessageHook& MessageHook()
{
    static BoardMessageHook hook;
    return hook;
}

} // namespace

BoardMessageHook SetBoardMessageHook(BoardMessageHook hook)
{
    BoardMessageHook previous = std::move(MessageHook());
    MessageHook() = std::move(hook);
    return previous;
}

void ShowBoardMessage(const std::string& text)
{
    if (MessageHook())
        MessageHook()(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

int OpenPort()
{
    static const char kDescription[] = "VOLKRIN";
    const FT_STATUS status = FT_OpenEx(kDescription, FT_OPEN_BY_DESCRIPTION, &BoardHandle);
    if (status == FT_DEVICE_NOT_OPENED) return kOpenPortBusy;
    if (status != FT_OK) {
        ShowBoardMessage("Error: Could not open port.");
        return kOpenPortFailed;
    }
    FT_Purge(BoardHandle, FT_PURGE_RX);
    FT_SetTimeouts(BoardHandle, 100, 100);
    FT_SetBaudRate(BoardHandle, 115200);
    return kOpenPortDone;
}

int BuildPacket(int len)
{
    // The length byte counts the checksum too, so len can be at most 254.
    if (len < 1 || len > 254) return 0;
    std::uint8_t sum = CHECKSUM_INIT;
    for (int i = 0; i < len; ++i) {
        TxBuffer[i] = CommandBuffer[i];
        sum ^= CommandBuffer[i];
    }
    TxBuffer[len] = sum;
    return len + 1;
}

int SendPacket(int n)
{
    if (n < 0) n = 0;
    if (n > static_cast<int>(sizeof TxBuffer)) n = sizeof TxBuffer;
    DWORD written = 0;
    FT_Write(BoardHandle, TxBuffer, static_cast<DWORD>(n), &written);
    CurrentClock().SleepMs(200);
    DWORD waiting = 0;
    FT_GetQueueStatus(BoardHandle, &waiting);
    if (waiting < 4) return kReplyMissing;
    std::memset(RxBuffer, 0xCC, sizeof RxBuffer);
    DWORD toRead = waiting < sizeof RxBuffer ? waiting : static_cast<DWORD>(sizeof RxBuffer);
    DWORD read = 0;
    FT_Read(BoardHandle, RxBuffer, toRead, &read);
    return RxBuffer[2] == static_cast<std::uint8_t>(TxBuffer[2] + 1) ? kReplyGood : kReplyWrongEcho;
}
