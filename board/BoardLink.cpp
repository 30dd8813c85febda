/*
 * Frames packets and runs one command's exchanges over a single link object's D2XX handle.
 * BuildPacket copies the bytes and appends an XOR checksum; FramePacket builds into this link's
 * own packet buffer, and SendPacket writes from that buffer and reads into this link's reply
 * buffer. OpenPort sets up the handle that SendPacket and Close use, and the destructor closes
 * whatever is still open.
 */
#include "board/BoardLink.h"

#include "board/BoardProtocol.h"
#include "platform/clock/Clock.h"

#include <cstdio>
#include <cstring>

int BuildPacket(std::span<const std::uint8_t> bytes, std::uint8_t* packet)
{
    // The length byte counts the checksum too, so at most 254 bytes come before it.
    const int len = static_cast<int>(bytes.size());
    // An empty span also returns 0, so packet is only written for lengths 1 to 254.
    if (len < 1 || len > 254) return 0;
    std::uint8_t sum = CHECKSUM_INIT;
    for (int i = 0; i < len; ++i) {
        packet[i] = bytes[static_cast<std::size_t>(i)];
        sum ^= packet[i];
    }
    packet[len] = sum;
    return len + 1;
}

BoardLink::BoardLink(LinkContext& link, BoardMessageHook messages)
    : m_link(link), m_messages(std::move(messages))
{
}

BoardLink::~BoardLink()
{
    Close();
}

int BoardLink::OpenPort()
{
    // Closing first means a repeated open does not leave the earlier handle open.
    Close();
    static const char kDescription[] = "VOLKRIN";
    FT_HANDLE handle = nullptr;
    const FT_STATUS status = FT_OpenEx(m_link, kDescription, FT_OPEN_BY_DESCRIPTION, &handle);
    // This status alone is taken as busy and returns with no message, unlike every other failure.
    if (status == FT_DEVICE_NOT_OPENED) return kOpenPortBusy;
    if (status != FT_OK) {
        if (m_messages)
            m_messages("Error: Could not open port.");
        else
            std::fprintf(stderr, "%s\n", "Error: Could not open port.");
        return kOpenPortFailed;
    }
    m_handle = handle;
    // Dropping queued bytes makes the first reply judged belong to this link's own packets.
    FT_Purge(m_link, m_handle, FT_PURGE_RX);
    FT_SetTimeouts(m_link, m_handle, 100, 100);
    FT_SetBaudRate(m_link, m_handle, 115200);
    return kOpenPortDone;
}

void BoardLink::Close()
{
    if (!m_handle) return;
    FT_Close(m_link, m_handle);
    m_handle = nullptr;
}

int BoardLink::FramePacket(std::initializer_list<std::uint8_t> bytes)
{
    return FramePacket(std::span<const std::uint8_t>(bytes.begin(), bytes.size()));
}

int BoardLink::FramePacket(std::span<const std::uint8_t> bytes)
{
    return BuildPacket(bytes, m_packet.data());
}

int BoardLink::SendPacket(int n)
{
    // Clamping n to 0..256 keeps the write inside the packet buffer.
    if (n < 0) n = 0;
    if (n > static_cast<int>(m_packet.size())) n = static_cast<int>(m_packet.size());
    DWORD written = 0;
    FT_Write(m_link, m_handle, m_packet.data(), static_cast<DWORD>(n), &written);
    // Whatever has arrived after this fixed wait is the reply; later bytes stay queued for the
    // next read.
    CurrentClock().SleepMs(200);
    DWORD waiting = 0;
    FT_GetQueueStatus(m_link, m_handle, &waiting);
    // With fewer than 4 bytes, nothing is read and the reply buffer keeps its old contents.
    if (waiting < 4) return kReplyMissing;
    m_reply.fill(0xCC);
    // At most 2000 bytes are taken; any more stay in the queue.
    const DWORD toRead = waiting < m_reply.size() ? waiting : static_cast<DWORD>(m_reply.size());
    DWORD read = 0;
    FT_Read(m_link, m_handle, m_reply.data(), toRead, &read);
    // The echo wraps in a byte: a packet with opcode 0xFF expects 0x00 at reply byte 2.
    return m_reply[2] == static_cast<std::uint8_t>(m_packet[2] + 1) ? kReplyGood : kReplyWrongEcho;
}
