// "font": the built-in font into the board; "text X,Y TEXT": the board draws a text in it.
#include "barcode/GlyphFont.h"
#include "cli/BoardAccess.h"
#include "cli/CliNumbers.h"
#include "cli/Commands.h"
#include "cli/Interrupt.h"
#include "panel/PanelFormats.h"

#include <algorithm>

static_assert(GlyphCount == kFontGlyphCount && GlyphRecordSize == kGlyphBytes,
              "the font download sends the built-in glyphs as they are");

int RunFont(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(0, 0, values)) return run.report.Exit();
    FontGlyphs glyphs{};
    for (int c = GlyphFirstCode; c <= GlyphLastCode; ++c) {
        const GlyphRecord glyph = GetGlyph(c);
        std::copy(glyph.bytes.begin(), glyph.bytes.end(), glyphs[c - GlyphFirstCode].begin());
    }

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    ProgressBar bar(run.context.err, run.ShowsProgress(), "font");
    bar.SetRange(0, kFontGlyphCount);
    bar.SetPosition(0);
    CliBoardEvents events(&bar);
    const BoardResult result = WriteFont(glyphs, events);
    bar.Clear();
    run.report.Status(result.text);
    run.report.Data().Add("glyphs", events.GlyphsWritten());
    if (Interrupted() && events.GlyphsWritten() < kFontGlyphCount)
        return run.report.Fail(InterruptedExitCode(),
                               std::string(InterruptedWord()) + " after " +
                                   std::to_string(events.GlyphsWritten()) + " of " +
                                   std::to_string(kFontGlyphCount) +
                                   " glyphs; the board's font is incomplete until font is run "
                                   "again");
    if (const int code = board.Judge(result, events)) return code;
    run.report.Line(result.text);
    return kExitOk;
}

int RunText(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(2, static_cast<std::size_t>(-1), values)) return run.report.Exit();
    Point at;
    if (!ParsePoint(values[0], 0, kPanelWidth - 1, 0, kPanelHeight - 1, at))
        return run.report.Usage("text: X,Y is a point on the panel (0,0 to 319,239), not '" +
                                values[0] + "'");
    // The words after the position are the text, one blank between them.
    std::string text = values[1];
    for (std::size_t i = 2; i < values.size(); ++i) text += ' ' + values[i];
    if (text.size() > kMaxTextBytes)
        return run.report.Usage("text: at most " + std::to_string(kMaxTextBytes) +
                                " characters fit in a packet, not " + std::to_string(text.size()));
    for (const char c : text)
        if (c < GlyphFirstCode || c > GlyphLastCode)
            return run.report.Usage("text: the board's font has printable ASCII characters only");
    run.report.Data().Add("x", at.x).Add("y", at.y).Add("text", text);

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events;
    const BoardResult result = SendTextUpdate(at.x, at.y, text, events);
    run.report.Status(result.text);
    if (const int code = board.Judge(result, events)) return code;
    run.report.Line("text drawn at " + std::to_string(at.x) + ", " + std::to_string(at.y));
    return kExitOk;
}
