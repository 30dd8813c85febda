// "send", "read" and "crc": a screen into the board's display RAM and back, and the board's
// CRC of its display RAM. Both transfers are checked against that CRC.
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
#include "panel/EinkBitMap.h"
#include "screen/RenderScreen.h"
#include "screen/Variables.h"

namespace {

// The window's text for two CRCs that differ.
std::string CrcMismatch(int ours, int board)
{
    return CrcMismatchText(static_cast<std::uint8_t>(ours), static_cast<std::uint8_t>(board));
}

// Asks the board for its RAM CRC; kExitOk with the request's result, or the exit code.
int AskRamCrc(CommandRun& run, BoardAccess& board, RamCrcResult& result)
{
    CliBoardEvents events;
    result = RequestRamCrc(events);
    const int code = board.Judge(result, events);
    if (code != kExitOk) run.report.Status(result.text);
    return code;
}

// Asks the board for its RAM CRC; kExitOk with crc set, or the exit code.
int AskRamCrc(CommandRun& run, BoardAccess& board, int& crc)
{
    RamCrcResult result;
    const int code = AskRamCrc(run, board, result);
    if (code == kExitOk) crc = result.crc.value_or(0);
    return code;
}

} // namespace

int RunSend(CommandRun& run)
{
    std::vector<std::string> files;
    PictureArgs picture;
    std::optional<std::string> update;
    bool strict = false;
    std::optional<std::string> design;
    VariableValues sets;
    while (!run.args.AtEnd()) {
        if (!run.args.AtOption()) {
            files.push_back(run.args.TakeWord());
            continue;
        }
        const CommandRun::Option taken = run.TakeGlobalOption();
        if (taken == CommandRun::Option::Failed) return run.report.Exit();
        if (taken == CommandRun::Option::Taken) continue;
        const std::string name = run.args.OptionName();
        std::string error;
        if (name == "--update") {
            std::string value;
            if (!run.args.TakeOptionValue(value, error)) return run.report.Usage(error);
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
            return run.report.Usage(
                "send --csv: rows are not sent to boards yet; render them with render --design "
                "FILE --csv ROWS -o OUT and send each file");
        } else if (IsPictureOption(name)) {
            if (!TakePictureOption(run.args, picture, error)) return run.report.Usage(error);
        } else {
            return run.report.Usage("unknown option " + name + " for send");
        }
    }
    // --help or --version among the words: nothing is read or sent.
    if (run.options.Stopping()) return run.report.Exit();
    if (design ? !files.empty() : files.size() != 1)
        return run.report.Usage("send takes one FILE, or --design FILE");
    if (!design && !sets.empty())
        return run.report.Usage("--set fills the variables of a design: give --design FILE");
    if (design && picture.given)
        return run.report.Usage("picture options apply to a picture FILE, not to a design");

    Screen composed;
    std::string error;
    const std::string path = design ? *design : files[0];
    const std::string shown = StandardFiles::Shown(path, false);
    if (design) {
        Screen read;
        if (!ReadDesignFile(*design, run.Files(), read, error) ||
            !FillDesign(read, sets, shown, composed, error))
            return run.report.Fail(kExitUsage, error);
    } else if (!ReadFileScreen(files[0], picture, run.Files(), composed, error)) {
        return run.report.Fail(kExitUsage, error);
    }
    // Installed fonts are looked up in Qt's font database, which needs the GUI application.
    if (UsesInstalledFonts(composed)) PrepareForFonts();
    const ScreenRender render = RenderScreen(composed);
    const PanelFrame& screen = render.pixels;
    run.report.Data().Add(design ? "design" : "file", path);
    // What the file placed, and whether the panel's edge cuts it.
    std::vector<ReportedLayer> placed;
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
    if (!ReportLayers(run.report, placed, strict))
        return run.report.Fail(kExitUsage, "--strict: nothing was sent");

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;

    // As "Send Display to Target" sends the canvas: the frame through the panel bitmap's
    // conversion to the wire layout.
    EinkBitMap panel;
    panel.m_panelFrame = screen;
    panel.ConvertFrameToWire();
    ProgressBar bar(run.context.err, run.ShowsProgress(), "send");
    CliBoardEvents events(&bar);
    const RamLoadResult sent = SendImageToBoard(panel.m_wireImage.data(), events);
    bar.Clear();
    run.report.Status(sent.text);
    if (sent.announcedCrc) run.report.Data().Add("crc", static_cast<int>(*sent.announcedCrc));
    if (sent.passed &&
        board.StopAfterInterrupt("the image was sent whole; its CRC was not checked"))
        return run.report.Exit();
    if (const int code = board.Judge(sent, events)) return code;

    int boardCrc = 0;
    if (const int code = AskRamCrc(run, board, boardCrc)) return code;
    run.report.Data().Add("boardCrc", boardCrc);
    const int crc = sent.announcedCrc.value_or(0);
    if (boardCrc != crc)
        return run.report.Fail(kExitBoardFailed,
                               "send: the board's RAM differs from the image sent: " +
                                   CrcMismatch(crc, boardCrc));
    run.report.Line("sent " + shown + ": CRC " + HexByteText(crc) +
                    ", the board's RAM CRC matches");

    if (!update) return kExitOk;
    if (board.StopAfterInterrupt("the image was sent and checked; the panel was not updated"))
        return run.report.Exit();
    CliBoardEvents updateEvents;
    const BoardResult updated =
        *update == "global" ? GlobalUpdate(updateEvents) : LocalUpdate(updateEvents);
    run.report.Data().Add(
        "update",
        JsonObject().Add("kind", *update).Add("ok", updated.passed).Add("status", updated.text));
    if (const int code = board.Judge(updated, updateEvents)) return code;
    run.report.Line(*update + " update: " + updated.text);
    return kExitOk;
}

int RunRead(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(1, 1, values)) return run.report.Exit();
    const std::string& out = values[0];
    ScreenOutput kind;
    std::string error;
    if (!CheckOutputPath(
            out,
            {ScreenOutput::Png, ScreenOutput::Pbm, ScreenOutput::Document, ScreenOutput::RawPanel},
            run.options, kind, error))
        return run.report.Fail(kExitUsage, error);
    const std::string shown = StandardFiles::Shown(out, true);

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    ProgressBar bar(run.context.err, run.ShowsProgress(), "read");
    CliBoardEvents events(&bar);
    const RamReadResult read = ReadImageFromBoard(events);
    bar.Clear();
    run.report.Status(read.text);
    if (read.passed &&
        board.StopAfterInterrupt("the image was read; " + shown + " was not written"))
        return run.report.Exit();
    if (const int code = board.Judge(read, events, "the image did not arrive whole")) return code;

    PanelFrame screen;
    ConvertWireToFrame(read.image.data(), screen.data(), screen.size());
    run.report.Data().Add("crc", static_cast<int>(Crc8Of(read.image)));
    RamCrcResult ramCrc;
    if (const int code = AskRamCrc(run, board, ramCrc)) return code;
    // No image was sent by this command: the read is judged against the board's RAM CRC.
    const ReadBackVerdict verdict = JudgeReadBack(std::nullopt, read.image, ramCrc);
    const int crc = verdict.readCrc;
    const int boardCrc = verdict.ramCrc.value_or(0);
    run.report.Data().Add("boardCrc", boardCrc);
    // A damaged read-back is not kept.
    if (verdict.ram != ReadBackVerdict::Against::Same)
        return run.report.Fail(kExitBoardFailed,
                               "read: the image read differs from the board's RAM: " +
                                   CrcMismatch(crc, boardCrc) + "; " + shown + " was not written");

    if (const int code = SaveOutput(run, out, kind, screen)) return code;
    run.report.Data().Add("file", out);
    run.report.Line("read into " + shown + ": CRC " + HexByteText(crc) +
                    ", the board's RAM CRC matches");
    return kExitOk;
}

int RunCrc(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(0, 0, values)) return run.report.Exit();
    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events;
    const RamCrcResult result = RequestRamCrc(events);
    run.report.Status(result.text);
    if (const int code = board.Judge(result, events)) return code;
    const int crc = result.crc.value_or(0);
    run.report.Data().Add("crc", crc);
    // As send and read print a CRC.
    run.report.Line(HexByteText(crc));
    return kExitOk;
}
