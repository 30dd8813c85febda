// "icon store SLOT FILE [--at X,Y]", "icon fetch SLOT OUT", "icon on SLOT", "icon off SLOT":
// the board's icon slots.
#include "cli/BoardAccess.h"
#include "cli/CliNumbers.h"
#include "cli/Commands.h"
#include "cli/OutputPath.h"
#include "cli/ScreenFiles.h"
#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"
#include "platform/files/FileBytes.h"
#include "platform/text/Coords.h"
#include "screen/BitmapItems.h"
#include "screen/RenderScreen.h"
#include "segments/IconSlots.h"

namespace {

bool ParseSlot(CommandRun& run, const std::string& text, int& slot)
{
    // The slots the window lets the slot number box name.
    if (ParseIntIn(text, kFirstIconSlot, kLastIconSlot, slot)) return true;
    run.report.Usage("icon: SLOT is " + std::to_string(kFirstIconSlot) + " to " +
                     std::to_string(kLastIconSlot) + ", not '" + text + "'");
    return false;
}

// The position text of the slot's icon cell as the window finds it. The window writes the
// default layout at its first start; where it never ran, the defaults are what it would
// have found.
std::string IconCellOfSlot(CommandRun& run, int slot)
{
    const SettingsReader& settings = run.Settings();
    const bool layoutWritten =
        !settings.GetProfileString(kIconLayoutSection, IconPositionValueName(1)).empty();
    if (!layoutWritten)
        return slot >= 1 && slot <= kIconLayoutCells ? DefaultIconPosition(slot) : std::string();
    const std::optional<std::string> key = IconPositionKey(std::to_string(slot));
    return key ? settings.GetProfileString(kIconLayoutSection, *key) : std::string();
}

// An icon file's bytes: the file, or standard input for "-". kExitOk, or the exit code.
int ReadIconFile(CommandRun& run, const std::string& path, FileBytes& file)
{
    const std::string name = StandardFiles::Shown(path, false);
    if (StandardFiles::IsStream(path)) {
        std::string error;
        // Read whole, so that a longer file is told as one.
        if (!run.Standard().ReadInput(kZelMaxFileBytes, file.bytes, error))
            return run.report.Fail(kExitUsage, error);
        file.size = file.bytes.size();
        file.status = file.size > kIconFileMax ? LoadStatus::TooLong : LoadStatus::Loaded;
    } else {
        file = ReadFileBytes(path, kIconFileMax);
    }
    if (file.status == LoadStatus::Missing)
        return run.report.Fail(kExitUsage, name + ": no such file");
    if (file.status == LoadStatus::TooLong)
        return run.report.Fail(kExitUsage, name + ": not an icon file (longer than " +
                                               std::to_string(kIconFileMax) + " bytes)");
    if (file.status != LoadStatus::Loaded)
        return run.report.Fail(kExitUsage, name + ": cannot be read");
    return kExitOk;
}

int RunStore(CommandRun& run, int slot, const std::string& path, std::optional<Point> at)
{
    FileBytes file;
    if (const int code = ReadIconFile(run, path, file)) return code;
    const std::string name = StandardFiles::Shown(path, false);
    const ZelDocument document = ReadZelFile(file.bytes);
    if (document.status != LoadStatus::Loaded)
        return run.report.Fail(kExitUsage, name + ": not an icon file (its header is damaged)");
    // The board would show the rows the file lacks as whatever its memory holds.
    if (const std::string shortfall = DocumentShortfall(document); !shortfall.empty())
        return run.report.Fail(kExitUsage, name + ": a damaged icon file: " + shortfall);

    // Without --at the icon goes where the window would send it: to the position of the
    // slot's icon cell in the window's settings, when there is one.
    std::optional<IconPosition> position;
    if (at) {
        position = IconPosition{at->x, at->y};
    } else if (const std::optional<Point> p = IconPositionOverride(IconCellOfSlot(run, slot))) {
        position = IconPosition{p->x, p->y};
    }
    const Point lands = position ? Point{position->x, position->y}
                                 : Point{document.header.left, document.header.top};
    run.report.Data()
        .Add("slot", slot)
        .Add("file", path)
        .Add("position", JsonObject().Add("x", lands.x).Add("y", lands.y));

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    const BoardResult result =
        StoreIcon(slot, file.bytes.data(), file.bytes.size(), position, events);
    run.report.Status(result.text);
    if (const int code = board.Judge(result, events)) return code;
    run.report.Line("icon stored in slot " + std::to_string(slot) + " at " + FormatCoords(lands));
    return kExitOk;
}

int RunFetch(CommandRun& run, int slot, const std::string& out)
{
    ScreenOutput kind;
    std::string error;
    if (!CheckOutputPath(out, {ScreenOutput::Document, ScreenOutput::Png, ScreenOutput::Pbm},
                         run.options, kind, error))
        return run.report.Fail(kExitUsage, error);
    run.report.Data().Add("slot", slot);

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    const FetchedIcon icon = FetchIcon(slot, events);
    run.report.Status(icon.text);
    if (const int code = board.Judge(icon, events,
                                     icon.received ? "the icon's rectangle is not an icon's"
                                                   : "the board sent no icon"))
        return code;
    if (icon.width == 0 || icon.height == 0)
        return run.report.Fail(kExitBoardFailed,
                               "icon fetch: slot " + std::to_string(slot) + " holds an empty icon");

    // Placed as the window places a fetched icon, at the icon's position on a white screen.
    const Rect rect{icon.x0, icon.y0, icon.x1, icon.y1};
    const Screen screen = Screen{}.With(
        ShareItem(ScreenItem{{icon.x0, icon.y0}, Blend::Ink, IconItem(rect, icon.rows)}));
    if (const int code = SaveOutput(run, out, kind, RenderScreen(screen).pixels, rect)) return code;
    run.report.Data()
        .Add("file", out)
        .Add("x", icon.x0)
        .Add("y", icon.y0)
        .Add("width", icon.width)
        .Add("height", icon.height);
    run.report.Line("icon " + std::to_string(slot) + " (" + std::to_string(icon.width) + " x " +
                    std::to_string(icon.height) + " at " + FormatCoords({icon.x0, icon.y0}) +
                    ") into " + StandardFiles::Shown(out, true));
    return kExitOk;
}

int RunSwitch(CommandRun& run, int slot, bool on)
{
    run.report.Data().Add("slot", slot);
    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    const BoardResult switched = SwitchIcon(slot, on, events);
    if (!switched.opened) return board.Judge(switched, events);
    if (board.StopAfterInterrupt("the icon was switched; the panel was not updated"))
        return run.report.Exit();
    // As in the window, the panel shows the change after a local update, which follows
    // whatever the board answered.
    CliBoardEvents updateEvents(board.Link());
    const BoardResult updated = LocalUpdate(updateEvents);
    run.report.Status(updated.text);
    if (const int code = board.Judge(switched, events, "the board did not answer the switch"))
        return code;
    if (const int code = board.Judge(updated, updateEvents)) return code;
    run.report.Line("icon " + std::to_string(slot) + (on ? " on" : " off") + ": " + updated.text);
    return kExitOk;
}

} // namespace

int RunIcon(CommandRun& run)
{
    std::vector<std::string> values;
    std::optional<Point> at;
    while (!run.args.AtEnd()) {
        if (!run.args.AtOption()) {
            values.push_back(run.args.TakeWord());
            continue;
        }
        const CommandRun::Option taken = run.TakeGlobalOption();
        if (taken == CommandRun::Option::Failed) return run.report.Exit();
        if (taken == CommandRun::Option::Taken) continue;
        std::string error;
        std::string value;
        if (run.args.OptionName() != "--at")
            return run.report.Usage("unknown option " + run.args.OptionName() + " for icon");
        if (!run.args.TakeOptionValue(value, error)) return run.report.Usage(error);
        Point p;
        if (!ParsePoint(value, 0, kPanelWidth - 1, 0, kPanelHeight - 1, p))
            return run.report.Usage("--at X,Y is a point on the panel (0,0 to 319,239), not '" +
                                    value + "'");
        at = p;
    }
    const std::string action = values.empty() ? std::string() : values[0];
    run.report.SetCommand("icon " + action);
    // --help or --version among the words: nothing is read or sent.
    if (run.options.Stopping()) return run.report.Exit();
    int slot = 0;
    if (action == "store" && values.size() == 3) {
        if (!ParseSlot(run, values[1], slot)) return run.report.Exit();
        return RunStore(run, slot, values[2], at);
    }
    if (at) return run.report.Usage("--at belongs to icon store");
    if (action == "fetch" && values.size() == 3) {
        if (!ParseSlot(run, values[1], slot)) return run.report.Exit();
        return RunFetch(run, slot, values[2]);
    }
    if ((action == "on" || action == "off") && values.size() == 2) {
        if (!ParseSlot(run, values[1], slot)) return run.report.Exit();
        return RunSwitch(run, slot, action == "on");
    }
    return run.report.Usage(
        "icon takes store SLOT FILE [--at X,Y], fetch SLOT OUT, on SLOT or off SLOT");
}
