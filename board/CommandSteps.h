#pragma once
// Steps every board command repeats: beginning the command with its hold on the link, and
// framing a packet from a few bytes.
#include "board/BoardEvents.h"

#include <cstdint>
#include <initializer_list>

// One board command's hold on the link, made at the start of every exchange. While it lives,
// OpenPort's own message box goes to the command's events. Open opens the link ("Open failed."
// follows OpenPort's message when it cannot; a board another program holds is told as
// "Board busy" in statusBox, the box the command writes its result to, and nothing else);
// the link is closed when the command ends, on every path, or earlier with Close where the
// command shows its last texts after closing. A link that could not be opened is not
// closed: there is nothing to close.
class BoardCommand
{
public:
    explicit BoardCommand(BoardEvents& events, BoardText statusBox = BoardText::Status);
    ~BoardCommand();
    BoardCommand(const BoardCommand&) = delete;
    BoardCommand& operator=(const BoardCommand&) = delete;

    bool Open();
    void Close();
    bool IsOpen() const { return m_open; }
    // The last Open found the board held by another program.
    bool Busy() const { return m_busy; }

private:
    ScopedBoardMessages m_messages;
    BoardEvents& m_events;
    BoardText m_statusBox;
    bool m_open = false;
    bool m_busy = false;
};

// Puts the bytes (everything before the checksum) into CommandBuffer and frames them into
// TxBuffer; returns the packet length with the checksum.
int FramePacket(std::initializer_list<std::uint8_t> bytes);
