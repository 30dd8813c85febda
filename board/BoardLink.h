#pragma once
// The link to the board as one command uses it: opening the link, framing a packet, the
// framed exchange (write, wait 200 ms, judge the reply), and the waits the commands share.
// Each command has its own BoardLink with its own packet and reply bytes, over the link object
// (LinkContext) of the board it talks to, which the front end hands down.
#include "platform/link/Ftd2xx.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

// Results of SendPacket.
constexpr int kReplyGood = 0;
constexpr int kReplyMissing = 1;
constexpr int kReplyWrongEcho = 2;

// Results of OpenPort.
constexpr int kOpenPortDone = 0;
constexpr int kOpenPortFailed = 1;
constexpr int kOpenPortBusy = 2;

// Frames bytes (everything before the checksum) into packet: copies them and appends the
// checksum. Returns the packet's length (bytes.size() + 1), or 0, and packet untouched, for a
// length a one-byte length cannot carry. packet holds at least bytes.size() + 1 bytes.
int BuildPacket(std::span<const std::uint8_t> bytes, std::uint8_t* packet);

// Where OpenPort's message box goes. Without one the text goes to the standard error stream.
using BoardMessageHook = std::function<void(const std::string& text)>;

class BoardLink
{
public:
    static constexpr std::size_t kPacketBytes = 256;
    static constexpr std::size_t kReplyBytes = 2000;

    explicit BoardLink(LinkContext& link, BoardMessageHook messages = {});
    ~BoardLink();
    BoardLink(const BoardLink&) = delete;
    BoardLink& operator=(const BoardLink&) = delete;

    // Opens the board link by its description "VOLKRIN", empties the receive queue, sets
    // 100 ms time-outs and 115200 baud. Returns kOpenPortDone; kOpenPortFailed after showing
    // "Error: Could not open port." through the message hook; or kOpenPortBusy, with nothing
    // shown, when another program holds the board (platform/link/DeviceLock.h).
    int OpenPort();
    // Closes an open link; nothing to do otherwise.
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    FT_HANDLE Handle() const { return m_handle; }
    // The board's link object, for the D2XX calls on Handle().
    LinkContext& Context() const { return m_link; }

    // Frames the bytes into the packet to write; returns its length with the checksum, 0 when
    // nothing was built.
    int FramePacket(std::initializer_list<std::uint8_t> bytes);
    int FramePacket(std::span<const std::uint8_t> bytes);
    // The framed packet.
    const std::uint8_t* Packet() const { return m_packet.data(); }

    // Writes the first n bytes of the packet, sleeps 200 ms and judges what has arrived by
    // then: 0 a reply echoing the opcode plus one, 1 fewer than 4 bytes, 2 a wrong echo. The
    // reply bytes are filled with 0xCC before the read.
    int SendPacket(int n);
    // Writes the first n bytes of the packet; the outcome is not examined.
    void WritePacket(int n);
    // Polls the receive queue at most `polls` times until at least `wanted` bytes wait,
    // sleeping sleepMs after every poll that finds fewer. Returns the count of the last poll.
    DWORD PollForBytes(DWORD wanted, long polls, int sleepMs);
    // Reads up to count bytes into the reply from byte 0, waiting at most the read time-out;
    // returns how many arrived. Reply bytes past those keep their old values.
    DWORD ReadReply(DWORD count);
    // The reply bytes.
    const std::uint8_t* Reply() const { return m_reply.data(); }

private:
    LinkContext& m_link;
    BoardMessageHook m_messages;
    FT_HANDLE m_handle = nullptr;
    std::array<std::uint8_t, kPacketBytes> m_packet{};
    std::array<std::uint8_t, kReplyBytes> m_reply{};
};
