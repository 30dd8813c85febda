#pragma once
// What every board command begins with: its hold on the link.
#include "board/BoardEvents.h"
#include "board/BoardLink.h"

// One board command's hold on the link, made at the start of every exchange: the command's
// own link object, whose OpenPort message box goes to the command's events. Open opens the link
// ("Open failed." follows OpenPort's message when it cannot; a board another program holds is told
// as "Board busy" in statusBox, the box the command writes its result to, and nothing else); the
// link is closed when the command ends, on every path, or earlier with Close where the command
// shows its last texts after closing. A link that could not be opened is not closed: there is
// nothing to close.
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
    // The command's link: its packets, replies and waits.
    BoardLink& Link() { return m_link; }
    // The last Open found the board held by another program.
    bool Busy() const { return m_busy; }

private:
    BoardEvents& m_events;
    BoardLink m_link;
    BoardText m_statusBox;
    bool m_open = false;
    bool m_busy = false;
};
