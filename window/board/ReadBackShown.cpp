#include "window/board/ReadBackShown.h"

#include "board/BoardExchanges.h"

void ShowReadBack(const ReadBackVerdict& verdict, BoardEvents& events)
{
    // Without the board's answer its failure text is no CRC: the read-back says what failed.
    if (!verdict.ramCrc) {
        events.SetText(BoardText::Status, "RAM CRC request failed");
        events.Show();
    }
    if (verdict.sent != ReadBackVerdict::Against::Differs) return;
    events.Message(CrcMismatchText(*verdict.lastSentCrc, verdict.readCrc));
}
