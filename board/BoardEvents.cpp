#include "board/BoardEvents.h"

void BoardEvents::Busy(BoardText box)
{
    SetText(box, kBoardBusyText);
    Show();
}

ScopedBoardMessages::ScopedBoardMessages(BoardEvents& events)
    : m_previous(SetBoardMessageHook([&events](const std::string& text) { events.Message(text); }))
{
}

ScopedBoardMessages::~ScopedBoardMessages()
{
    SetBoardMessageHook(std::move(m_previous));
}
