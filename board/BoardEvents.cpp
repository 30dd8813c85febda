/*
 * Default busy report: writes kBoardBusyText into the given box and shows it.
 */
#include "board/BoardEvents.h"

void BoardEvents::Busy(BoardText box)
{
    SetText(box, kBoardBusyText);
    Show();
}
