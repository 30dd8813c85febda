// "font [--family F [--size PX] [--bold] | --file FONT] [--save FONT] [--strict]": a font into
// the board (the built-in one unless another is chosen), or into a glyph font file.
#include "cli/BoardAccess.h"
#include "cli/CliNumbers.h"
#include "cli/Commands.h"
#include "cli/GuiForPictures.h"
#include "cli/Interrupt.h"
#include "panel/PanelFormats.h"
#include "text/BoardFont.h"
#include "text/GlyphFontFile.h"

#include <optional>

namespace {

// The capitals of a converted font when no size is given: the built-in font's cell keeps
// the descenders of such a font.
constexpr int kDefaultCapRows = 16;

// The font command's options once read; an optional stays empty when its option is not given.
struct FontArgs
{
    std::optional<std::string> family;
    std::optional<int> size;
    bool bold = false;
    std::optional<std::string> file;
    std::optional<std::string> save;
    bool strict = false;
};

// kExitOk with args filled, or the exit code of a usage error.
int ReadFontArgs(CommandRun& run, FontArgs& args)
{
    while (!run.args.AtEnd()) {
        // A bare word is refused, since font takes only options.
        if (!run.args.AtOption())
            return run.report.Usage("font takes no values, not '" + run.args.TakeWord() + "'");
        // Global options are tried first at each option, and only names they do not take reach the
        // font's own branches.
        const CommandRun::Option taken = run.TakeGlobalOption();
        if (taken == CommandRun::Option::Failed) return run.report.Exit();
        if (taken == CommandRun::Option::Taken) continue;
        const std::string name = run.args.OptionName();
        std::string error, value;
        if (name == "--bold" || name == "--strict") {
            if (!run.args.TakeFlag(error)) return run.report.Usage(error);
            (name == "--bold" ? args.bold : args.strict) = true;
        } else if (name == "--family" || name == "--size" || name == "--file" || name == "--save") {
            if (!run.args.TakeOptionValue(value, error)) return run.report.Usage(error);
            if (name == "--size") {
                int size = 0;
                if (!ParseIntIn(value, kMinFontPixels, kMaxFontPixels, size))
                    return run.report.Usage("font: --size is " + std::to_string(kMinFontPixels) +
                                            " to " + std::to_string(kMaxFontPixels) +
                                            " pixels, not '" + value + "'");
                args.size = size;
            } else if (value.empty()) {
                return run.report.Usage("font: " + name + " needs a value");
            } else {
                (name == "--family" ? args.family
                 : name == "--file" ? args.file
                                    : args.save) = value;
            }
        } else {
            return run.report.Usage("unknown option " + name + " for font");
        }
    }
    // --file loads a finished font, so combining it with the conversion options is a usage error;
    // --save goes with any source.
    if (args.file && (args.family || args.size || args.bold))
        return run.report.Usage("font: --file takes a saved font; --family, --size and --bold "
                                "make one");
    if (!args.family && (args.size || args.bold))
        return run.report.Usage("font: --size and --bold need --family");
    return kExitOk;
}

// Says something before the board is reached, so that it stands above the progress.
void NoteNow(CommandRun& run, const std::string& text)
{
    // Notes go straight to the error stream, not into the report, and are left out when quiet or
    // json is set.
    if (!run.options.quiet && !run.options.json) run.context.err << "quillon-cli: " << text << '\n';
}

} // namespace

int RunFont(CommandRun& run)
{
    FontArgs args;
    if (const int code = ReadFontArgs(run, args)) return code;

    BoardFont font;
    // The font comes from one of three sources: a saved glyph file, an installed family converted
    // to board glyphs, or the built-in font.
    if (args.file) {
        const GlyphFontRead read = LoadGlyphFontFile(*args.file);
        if (!read.ok) return run.report.Fail(kExitUsage, "font: " + read.message);
        font.ok = true;
        // A file whose font has no name is named by its path.
        font.name = read.font.name.empty() ? *args.file : read.font.name;
        font.glyphs = read.font.glyphs;
        run.report.Data().Add("file", *args.file);
    } else if (args.family) {
        PrepareForFonts();
        FontChoice choice = FontChoice::Installed(*args.family, args.size.value_or(0), args.bold);
        // Without --size the pixel size is derived so that capitals are kDefaultCapRows tall.
        if (!args.size) choice.pixelSize = SizeForCapHeight(choice, kDefaultCapRows);
        font = ConvertToBoardFont(choice);
        if (!font.ok) return run.report.Fail(kExitUsage, "font: " + font.message);
    } else {
        font = BuiltInBoardFont();
    }
    run.report.Data().Add("font", font.name);
    run.report.Data().Add("cut", font.cutGlyphs);
    // --strict turns the fallback and cut-glyph notes into failures, and both checks come before
    // the board is opened.
    if (font.fellBack) {
        run.report.Data().Add("fellBack", true);
        if (args.strict) return run.report.Fail(kExitUsage, "font: " + font.message);
        NoteNow(run, font.message);
    }
    if (!font.cutGlyphs.empty()) {
        const std::string cut = CutGlyphsMessage(font.cutGlyphs);
        if (args.strict) return run.report.Fail(kExitUsage, "font: " + cut + "; nothing was sent");
        NoteNow(run, cut + "; a smaller --size keeps them whole");
    }

    // With --save the font is written to the file and the board is never reached.
    if (args.save) {
        const std::string error = SaveGlyphFontFile(*args.save, {font.name, font.glyphs});
        if (!error.empty()) return run.report.Fail(kExitUsage, "font: " + error);
        run.report.Data().Add("saved", *args.save);
        run.report.Line("saved " + font.name + " to " + *args.save);
        return kExitOk;
    }

    // The board is reached only after every input has been checked and the font built.
    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    ProgressBar bar(run.context.err, run.ShowsProgress(), "font");
    // The bar counts glyphs from 0 to kFontGlyphCount and is handed to the events that write them.
    bar.SetRange(0, kFontGlyphCount);
    bar.SetPosition(0);
    CliBoardEvents events(board.Link(), &bar);
    const BoardResult result = WriteFont(font.glyphs, events);
    // The bar is cleared before any status or failure text is written.
    bar.Clear();
    run.report.Status(result.text);
    run.report.Data().Add("glyphs", events.GlyphsWritten());
    // An interrupt that stops before the last glyph is reported with its own exit code and the
    // count written, ahead of Judge; an interrupt after the last glyph falls through to the normal
    // judgement.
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
