// "text X,Y TEXT": the board draws a text in its font.
#include "board/BoardExchanges.h"
#include "cli/BoardAccess.h"
#include "cli/CliNumbers.h"
#include "cli/Commands.h"
#include "panel/PanelFormats.h"

int RunText(CommandRun& run)
{
    std::vector<std::string> values;
    // At least two words are needed, the position and the start of the text; -1 as size_t sets no
    // upper limit.
    if (!run.TakeValues(2, static_cast<std::size_t>(-1), values)) return run.report.Exit();
    Point at;
    // Both coordinates must lie on the panel, inclusive of its last pixel.
    if (!ParsePoint(values[0], 0, kPanelWidth - 1, 0, kPanelHeight - 1, at))
        return run.report.Usage("text: X,Y is a point on the panel (0,0 to 319,239), not '" +
                                values[0] + "'");
    // The words after the position are the text, one blank between them.
    std::string text = values[1];
    for (std::size_t i = 2; i < values.size(); ++i) text += ' ' + values[i];
    // The size is checked in bytes, after the words are joined with blanks.
    if (text.size() > kMaxTextBytes)
        return run.report.Usage("text: at most " + std::to_string(kMaxTextBytes) +
                                " characters fit in a packet, not " + std::to_string(text.size()));
    // Any byte of 128 or more is refused whether char is signed (it is negative) or unsigned (it
    // is above 126).
    for (const char c : text)
        if (c < 32 || c > 126)
            return run.report.Usage("text: the board's font has printable ASCII characters only");
    run.report.Data().Add("x", at.x).Add("y", at.y).Add("text", text);

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    const BoardResult result = SendTextUpdate(at.x, at.y, text, events);
    run.report.Status(result.text);
    // A nonzero code from Judge returns before the success line is added.
    if (const int code = board.Judge(result, events)) return code;
    run.report.Line("text drawn at " + std::to_string(at.x) + ", " + std::to_string(at.y));
    return kExitOk;
}
