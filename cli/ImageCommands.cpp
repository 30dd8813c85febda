// "send" and "read": a screen into the board's display RAM and back. Both transfers are
// checked against the board's CRC of its display RAM.
#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/Crc8.h"
#include "board/ReadBackCheck.h"
#include "cli/BoardAccess.h"
#include "cli/CliNumbers.h"
#include "cli/ClipReport.h"
#include "cli/Commands.h"
#include "cli/DesignInput.h"
#include "cli/GuiForPictures.h"
#include "cli/OutputPath.h"
#include "cli/ScreenFiles.h"
#include "cli/ScreenSend.h"
#include "cli/SendRows.h"
#include "panel/EinkBitMap.h"
#include "screen/RenderScreen.h"
#include "screen/Variables.h"

namespace {

// send --design FILE --csv ROWS: the design read and its items named as render names them.
int SendDesignRows(CommandRun& run, const std::string& path, const VariableValues& sets,
                   const std::string& rows, const std::optional<std::string>& update, bool strict,
                   bool stopOnError)
{
    // The names and kinds are filled in item order, so entry i of each list belongs to
    // named.screen.items[i]. The screen is not filled with the variable sets here; the sets travel
    // in the request instead.
    NamedScreen named;
    std::string error;
    if (!ReadDesignFile(path, run.Files(), named.screen, error))
        return run.report.Fail(kExitUsage, error);
    const std::string shown = StandardFiles::Shown(path, false);
    // Each item is named as the shown path plus ItemName of its index and kind, the same form
    // RunSend builds for a design's layers, so messages about a row's items read like those of a
    // single send.
    for (std::size_t i = 0; i < named.screen.items.size(); ++i) {
        const char* kind = ItemKindName(*named.screen.items[i]);
        named.names.push_back(shown + " " + ItemName(i, kind));
        named.kinds.push_back(kind);
    }
    // Installed fonts are looked up in Qt's font database, which needs the GUI application.
    if (UsesInstalledFonts(named.screen)) PrepareForFonts();
    run.report.Data().Add("design", path);
    // Every option that shaped the run goes into one request; the rows text is passed on as given,
    // without being parsed here.
    SendRowsRequest request;
    request.rows = rows;
    request.design = shown;
    request.sets = sets;
    request.update = update;
    request.strict = strict;
    request.stopOnError = stopOnError;
    return SendRows(run, named, request);
}

} // namespace

int RunSend(CommandRun& run)
{
    // Bare words are collected here, and their count is checked only after all options are read.
    // Because of that, options may come before or after FILE.
    std::vector<std::string> files;
    PictureArgs picture;
    std::optional<std::string> update;
    bool strict = false;
    std::optional<std::string> design;
    std::optional<std::string> rows;
    bool stopOnError = false;
    VariableValues sets;
    while (!run.args.AtEnd()) {
        if (!run.args.AtOption()) {
            files.push_back(run.args.TakeWord());
            continue;
        }
        // CommandRun's global options are tried first; only what it leaves is matched against
        // send's own options below.
        const CommandRun::Option taken = run.TakeGlobalOption();
        if (taken == CommandRun::Option::Failed) return run.report.Exit();
        if (taken == CommandRun::Option::Taken) continue;
        const std::string name = run.args.OptionName();
        std::string error;
        if (name == "--update") {
            std::string value;
            if (!run.args.TakeOptionValue(value, error)) return run.report.Usage(error);
            // --update accepts exactly global or local. Leaving it out keeps update empty, and
            // SendScreen or SendRows receive it in that state.
            if (value != "global" && value != "local")
                return run.report.Usage("--update takes global or local, not '" + value + "'");
            update = value;
        } else if (name == "--strict") {
            if (!run.args.TakeFlag(error)) return run.report.Usage(error);
            strict = true;
        } else if (name == "--design" || name == "--set") {
            std::string value;
            if (!run.args.TakeOptionValue(value, error)) return run.report.Usage(error);
            if (name == "--design")
                design = value;
            else if (!TakeSetting(value, sets, error))
                return run.report.Usage(error);
        } else if (name == "--csv") {
            std::string value;
            if (!run.args.TakeOptionValue(value, error)) return run.report.Usage(error);
            rows = value;
        } else if (name == "--stop-on-error") {
            if (!run.args.TakeFlag(error)) return run.report.Usage(error);
            stopOnError = true;
        } else if (IsPictureOption(name)) {
            if (!TakePictureOption(run.args, picture, error)) return run.report.Usage(error);
        } else {
            return run.report.Usage("unknown option " + name + " for send");
        }
    }
    // --help or --version among the words: nothing is read or sent.
    if (run.options.Stopping()) return run.report.Exit();
    // With --design, no FILE word may appear; without it, exactly one must. For example, two
    // picture files fail, and so does a design plus one word.
    if (design ? !files.empty() : files.size() != 1)
        return run.report.Usage("send takes one FILE, or --design FILE");
    if (!design && !sets.empty())
        return run.report.Usage("--set fills the variables of a design: give --design FILE");
    if (design && picture.given)
        return run.report.Usage("picture options apply to a picture FILE, not to a design");
    if (rows && !design)
        return run.report.Usage("--csv fills the variables of a design: give --design FILE");
    if (stopOnError && !rows)
        return run.report.Usage("--stop-on-error stops the rows of --csv: give --csv ROWS");
    // Several --link or --serial values are accepted only for rows; a single screen goes to one
    // board.
    if (!rows && (run.options.links.size() > 1 || run.options.serials.size() > 1))
        return run.report.Usage("send FILE goes to one board; send --design FILE --csv ROWS "
                                "serves several");
    // Rows require a design, which the check above made sure of, so *design holds a value here.
    if (rows) return SendDesignRows(run, *design, sets, *rows, update, strict, stopOnError);

    Screen composed;
    std::string error;
    // A design is tried first, because files is empty whenever a design is given.
    const std::string path = design ? *design : files[0];
    const std::string shown = StandardFiles::Shown(path, false);
    // The board is opened only here, after the file has been read, rendered and checked, so a file
    // that fails any check never touches the link.
    if (design) {
        Screen read;
        // The design is read, then its variables are filled from sets into composed. Either
        // failure leaves error set and ends the command before the board is opened.
        if (!ReadDesignFile(*design, run.Files(), read, error) ||
            !FillDesign(read, sets, shown, composed, error))
            return run.report.Fail(kExitUsage, error);
    } else if (!ReadFileScreen(files[0], picture, run.Files(), composed, error)) {
        return run.report.Fail(kExitUsage, error);
    }
    // Installed fonts are looked up in Qt's font database, which needs the GUI application.
    if (UsesInstalledFonts(composed)) PrepareForFonts();
    // Fonts are prepared before rendering, since the GUI application must exist before a text in
    // an installed family is set.
    const ScreenRender render = RenderScreen(composed);
    const PanelFrame& screen = render.pixels;
    run.report.Data().Add(design ? "design" : "file", path);
    // What the file placed, and whether the panel's edge cuts it.
    std::vector<ReportedLayer> placed;
    // render.items lines up with composed.items by index. The first item that could not be drawn
    // ends the command before anything is sent, and the message names that item.
    for (std::size_t i = 0; i < render.items.size(); ++i) {
        const char* kind = ItemKindName(*composed.items[i]);
        const std::string name = design ? shown + " " + ItemName(i, kind) : shown;
        if (!render.items[i].Drawn())
            return run.report.Fail(kExitUsage, name + ": " + render.items[i].error);
        placed.push_back({name, kind, composed.items[i]->at, render.items[i]});
    }
    std::vector<std::string> placedJson;
    for (const ReportedLayer& layer : placed) placedJson.push_back(LayerJson(layer));
    if (!placed.empty()) run.report.Data().AddRaw("layers", JsonArray(placedJson));
    // When ReportLayers returns false, the command ends with nothing sent.
    if (!ReportLayers(run.report, placed, strict))
        return run.report.Fail(kExitUsage, "--strict: nothing was sent");

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    ProgressBar bar(run.context.err, run.ShowsProgress(), "send");
    return SendScreen(board, run.report, screen, update, shown, &bar);
}

int RunRead(CommandRun& run)
{
    std::vector<std::string> values;
    // Exactly one word is accepted: the output path.
    if (!run.TakeValues(1, 1, values)) return run.report.Exit();
    const std::string& out = values[0];
    ScreenOutput kind;
    std::string error;
    // The output kind is chosen from the path before the board is opened, so an unusable path
    // fails without any exchange taking place.
    if (!CheckOutputPath(
            out,
            {ScreenOutput::Png, ScreenOutput::Pbm, ScreenOutput::Document, ScreenOutput::RawPanel},
            run.options, kind, error))
        return run.report.Fail(kExitUsage, error);
    const std::string shown = StandardFiles::Shown(out, true);

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    ProgressBar bar(run.context.err, run.ShowsProgress(), "read");
    CliBoardEvents events(board.Link(), &bar);
    const RamReadResult read = ReadImageFromBoard(events);
    bar.Clear();
    run.report.Status(read.text);
    // An interrupt is honoured here only after a read that passed; a failed read goes on to Judge,
    // which reports it.
    if (read.passed &&
        board.StopAfterInterrupt("the image was read; " + shown + " was not written"))
        return run.report.Exit();
    if (const int code = board.Judge(read, events, "the image did not arrive whole")) return code;

    // The wire bytes become a panel frame only once Judge has accepted the read.
    PanelFrame screen;
    ConvertWireToFrame(read.image.data(), screen.data(), screen.size());
    run.report.Data().Add("crc", static_cast<int>(Crc8Of(read.image)));
    RamCrcResult ramCrc;
    if (const int code = AskRamCrc(board, run.report, ramCrc)) return code;
    // No image was sent by this command: the read is judged against the board's RAM CRC.
    const ReadBackVerdict verdict = JudgeReadBack(std::nullopt, read.image, ramCrc);
    // The board's CRC shows as 0 in the report when the board gave none.
    const int crc = verdict.readCrc;
    const int boardCrc = verdict.ramCrc.value_or(0);
    run.report.Data().Add("boardCrc", boardCrc);
    // A damaged read-back is not kept.
    if (verdict.ram != ReadBackVerdict::Against::Same)
        return run.report.Fail(kExitBoardFailed,
                               "read: the image read differs from the board's RAM: " +
                                   CrcMismatchText(static_cast<std::uint8_t>(crc),
                                                   static_cast<std::uint8_t>(boardCrc)) +
                                   "; " + shown + " was not written");

    // The file is written only now, with both CRCs equal; a failure code from SaveOutput is
    // returned unchanged.
    if (const int code = SaveOutput(run, out, kind, screen)) return code;
    run.report.Data().Add("file", out);
    run.report.Line("read into " + shown + ": CRC " + HexByteText(crc) +
                    ", the board's RAM CRC matches");
    return kExitOk;
}
