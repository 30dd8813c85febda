// "render -o OUT [--base FILE] [--strict] LAYER...": a screen composed without a board, equal
// to the screen the window stores when the same items are placed and committed in that order.
// "render --design FILE [--set NAME=VALUE]... [--csv ROWS] -o OUT": a design's screen, its
// variables filled, once or once a row; "--save-design FILE" keeps the screen as a design.
#include "cli/CliNumbers.h"
#include "cli/ClipReport.h"
#include "cli/Commands.h"
#include "cli/DesignInput.h"
#include "cli/GuiForPictures.h"
#include "cli/OutputPath.h"
#include "cli/RenderLayers.h"
#include "cli/RenderRows.h"
#include "cli/ScreenFiles.h"
#include "platform/files/AtomicSave.h"
#include "platform/text/Coords.h"
#include "screen/DesignFile.h"
#include "screen/RenderScreen.h"
#include "screen/Variables.h"

#include <map>

namespace {

// The widest a position may lie off the panel; the placement rules take any.
constexpr int kFarthest = 1'000'000;

// Everything the words of render ask for, gathered by ParseRender before any file is read.
struct RenderRequest
{
    // Empty means no -o was given, which is allowed only with --save-design.
    std::string out;
    std::optional<std::string> base;
    // Picture options that follow --base, applied when the base file is read as a picture.
    PictureArgs basePicture;
    std::vector<LayerSpec> layers;
    bool strict = false; // a layer cut by the panel's edge is an error
    std::optional<std::string> design;
    VariableValues sets;
    std::optional<std::string> rows; // --csv
    std::optional<std::string> saveDesign;
    // Passed on to RenderRows only; a single render does not use it.
    bool stopOnError = false;
};

// Reads the words of render. False (the report has the usage error) when they are wrong.
bool ParseRender(CommandRun& run, RenderRequest& request)
{
    // Which word came last decides where following options attach: picture options go to --base or
    // an image layer, style options and --at go to the last layer.
    enum class Last
    {
        Nothing,
        Base,
        Layer,
    } last = Last::Nothing;
    while (!run.args.AtEnd()) {
        // A positional word is an error here; every part of render is an option.
        if (!run.args.AtOption()) {
            run.report.Usage("render: unexpected '" + run.args.TakeWord() +
                             "' (a text that begins with '-' goes after --)");
            return false;
        }
        // Global options are taken first, so render never sees them as its own.
        const CommandRun::Option taken = run.TakeGlobalOption();
        if (taken == CommandRun::Option::Failed) return false;
        if (taken == CommandRun::Option::Taken) continue;

        const std::string name = run.args.OptionName();
        std::string error;
        std::string value;
        if (name == "--strict" || name == "--opaque" || name == "--stop-on-error") {
            if (!run.args.TakeFlag(error)) {
                run.report.Usage(error);
                return false;
            }
            if (name == "--strict") {
                request.strict = true;
                continue;
            }
            if (name == "--stop-on-error") {
                request.stopOnError = true;
                continue;
            }
            // --opaque applies to the layer just given, and only once per layer.
            LayerSpec* layer = last == Last::Layer ? &request.layers.back() : nullptr;
            if (!layer || layer->opaque) {
                run.report.Usage("--opaque follows a layer, once");
                return false;
            }
            layer->opaque = true;
            continue;
        }
        // A style option attaches to the last layer, except that for an image layer a picture
        // option of the same name is taken as a picture option instead.
        if (last == Last::Layer && IsLayerStyleOption(name) &&
            !(request.layers.back().kind == LayerKind::Image && IsPictureOption(name))) {
            if (!TakeLayerStyleOption(run.args, request.layers.back(), error)) {
                run.report.Usage(error);
                return false;
            }
            continue;
        }
        if (IsPictureOption(name)) {
            PictureArgs* target =
                last == Last::Base ? &request.basePicture
                : last == Last::Layer && request.layers.back().kind == LayerKind::Image
                    ? &request.layers.back().picture
                    : nullptr;
            if (!target) {
                run.report.Usage(name + " belongs after --image FILE or --base FILE");
                return false;
            }
            if (!TakePictureOption(run.args, *target, error)) {
                run.report.Usage(error);
                return false;
            }
            continue;
        }
        // Every option left takes a value, read here before the name is matched.
        if (!run.args.TakeOptionValue(value, error)) {
            run.report.Usage(error);
            return false;
        }
        if (name == "-o" || name == "--output") {
            request.out = value;
        } else if (name == "--base") {
            request.base = value;
            last = Last::Base;
        } else if (name == "--design") {
            request.design = value;
            // Resetting last makes a picture or style option right after --design an error instead
            // of attaching to an earlier base or layer.
            last = Last::Nothing;
        } else if (name == "--csv") {
            request.rows = value;
        } else if (name == "--save-design") {
            request.saveDesign = value;
        } else if (name == "--set") {
            if (!TakeSetting(value, request.sets, error)) {
                run.report.Usage(error);
                return false;
            }
        } else if (name == "--at") {
            LayerSpec* layer = last == Last::Layer ? &request.layers.back() : nullptr;
            // Figures take no --at, and a layer takes it at most once.
            if (!layer || IsFigure(layer->kind) || layer->at) {
                run.report.Usage("--at X,Y follows a symbol (--pdf417, --qr, --itf, --code128, "
                                 "...), --text or --image layer, once");
                return false;
            }
            Point at;
            // Positions may lie far off the panel, up to kFarthest in each direction.
            if (!ParsePoint(value, -kFarthest, kFarthest, -kFarthest, kFarthest, at)) {
                run.report.Usage("--at takes X,Y, not '" + value + "'");
                return false;
            }
            layer->at = at;
        } else if (const std::optional<LayerKind> kind = LayerKindOf(name)) {
            LayerSpec layer;
            layer.kind = *kind;
            layer.option = name;
            if (!ParseLayerValue(layer, value, error)) {
                run.report.Usage(error);
                return false;
            }
            request.layers.push_back(std::move(layer));
            last = Last::Layer;
        } else {
            run.report.Usage("unknown option " + name + " for render");
            return false;
        }
    }
    // The checks after the loop compare options with each other, which is possible only once all
    // the words have been read.
    if (request.out.empty() && !request.saveDesign) {
        run.report.Usage("render needs -o OUT (or --save-design FILE)");
        return false;
    }
    if ((request.rows || !request.sets.empty()) && !request.design) {
        run.report.Usage("--set and --csv fill the variables of a design: give --design FILE");
        return false;
    }
    if (request.design && request.base) {
        run.report.Usage("--base and --design cannot go together: a design holds its own base");
        return false;
    }
    if (request.rows && request.out.empty()) {
        run.report.Usage("--csv needs -o OUT, with {name} for each row's file");
        return false;
    }
    if (request.rows && StandardFiles::IsStream(request.out)) {
        run.report.Usage("with --csv, -o names a file for each row, not standard output (-)");
        return false;
    }
    // Writing the design to standard output needs that stream free of both the rendered file and
    // the JSON.
    if (request.saveDesign && StandardFiles::IsStream(*request.saveDesign) &&
        (StandardFiles::IsStream(request.out) || run.options.json)) {
        run.report.Usage("--save-design - needs standard output to itself");
        return false;
    }
    // Each layer's style is checked as a whole, since some problems show only once all its options
    // are known.
    for (const LayerSpec& layer : request.layers) {
        if (const std::string problem = CheckLayerStyle(layer); !problem.empty()) {
            run.report.Usage(problem);
            return false;
        }
    }
    return true;
}

// How messages name each layer: by its option, and by its number too where the option
// is given more than once.
std::vector<std::string> LayerNames(const std::vector<LayerSpec>& layers)
{
    // Counting each option first lets repeats be numbered, e.g. --text, --qr, --text give "--text
    // (layer 1)", "--qr", "--text (layer 3)".
    std::map<std::string, int> uses;
    for (const LayerSpec& layer : layers) ++uses[layer.option];
    std::vector<std::string> names;
    for (std::size_t i = 0; i < layers.size(); ++i)
        names.push_back(uses[layers[i].option] > 1
                            ? layers[i].option + " (layer " + std::to_string(i + 1) + ")"
                            : layers[i].option);
    return names;
}

// Writes the screen as a design: layers whose text or data holds a {name} become templates,
// so that a command line becomes a design to fill. kExitOk, or the code with the report's
// message.
int SaveDesignFile(CommandRun& run, const std::string& path, const Screen& screen,
                   std::size_t firstLayer)
{
    Screen saved = screen;
    // Only layers from firstLayer on are examined, so items that came from the design or the base
    // are saved unchanged.
    for (std::size_t i = firstLayer; i < saved.items.size(); ++i) {
        const std::string* field = TemplateField(*saved.items[i]);
        if (!field || !HasVariable(*field)) continue;
        ScreenItem item = *saved.items[i];
        item.isTemplate = true;
        // A changed copy replaces the shared item instead of modifying it, so the screen passed in
        // is left as it was.
        saved.items[i] = ShareItem(std::move(item));
    }
    const std::string text = WriteDesign(saved);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    std::string error;
    // As in SaveOutput, a failed standard output is kExitBoardFailed and a failed file is
    // kExitUsage.
    if (StandardFiles::IsStream(path)) {
        if (!run.Standard().WriteOutput(bytes, error))
            return run.report.Fail(kExitBoardFailed, error);
    } else {
        const SaveResult result = SaveFileAtomically(path, bytes);
        if (!result.ok)
            return run.report.Fail(kExitUsage, "cannot save " + path + ": " + result.error);
    }
    run.report.Data().Add("design", path);
    run.report.Line("saved the design " + StandardFiles::Shown(path, true));
    return kExitOk;
}

} // namespace

int RunRender(CommandRun& run)
{
    RenderRequest request;
    if (!ParseRender(run, request)) return run.report.Exit();
    // --help or --version among the words: nothing is read or written.
    if (run.options.Stopping()) return run.report.Exit();
    // kind stays Png unless CheckOutputPath sets it; with --csv the check is skipped.
    ScreenOutput kind = ScreenOutput::Png;
    std::string error;
    std::vector<TemplatePart> outParts;
    // With --csv, -o is a template with {name} for each row's file, so it is parsed here instead
    // of checked as a single path.
    if (request.rows) {
        if (!ParseTemplate(request.out, outParts, error))
            return run.report.Usage("-o " + request.out + ": " + error);
    } else if (!request.out.empty() && !CheckOutputPath(request.out,
                                                        {ScreenOutput::Document, ScreenOutput::Png,
                                                         ScreenOutput::Pbm, ScreenOutput::RawPanel},
                                                        run.options, kind, error)) {
        return run.report.Fail(kExitUsage, error);
    }

    // The base: a file's screen, drawn on white; or the design's screen.
    NamedScreen named;
    Screen& screen = named.screen;
    const FileSource source = run.Files();
    std::string designShown;
    if (request.design) {
        designShown = StandardFiles::Shown(*request.design, false);
        if (!ReadDesignFile(*request.design, source, screen, error))
            return run.report.Fail(kExitUsage, error);
        // names and kinds grow in step with screen.items, one entry per item, so later reports can
        // match them by index.
        for (std::size_t i = 0; i < screen.items.size(); ++i) {
            named.names.push_back(ItemName(i, ItemKindName(*screen.items[i])));
            named.kinds.push_back(ItemKindName(*screen.items[i]));
        }
    }
    std::optional<ReportedLayer> baseReport;
    if (request.base) {
        Screen base;
        if (!ReadFileScreen(*request.base, request.basePicture, source, base, error))
            return run.report.Fail(kExitUsage, error);
        // The base file's screen is rendered and flattened into one raster item, so whatever it
        // held becomes a single picture under the layers.
        const ScreenRender drawn = RenderScreen(base);
        screen = Screen::OfRaster(drawn.pixels);
        // The base's first item and its drawn placement are kept so the report can describe the
        // base.
        if (!drawn.items.empty())
            baseReport = ReportedLayer{"--base", ItemKindName(*base.items[0]), base.items[0]->at,
                                       drawn.items[0]};
    }

    // Items below this index come from the design or the base; the command line's layers follow
    // from here.
    const std::size_t firstLayer = screen.items.size();
    const std::vector<std::string> layerNames = LayerNames(request.layers);
    for (std::size_t i = 0; i < request.layers.size(); ++i) {
        std::optional<ScreenItem> item = ItemOfLayer(request.layers[i], source, error);
        if (!item) return run.report.Fail(kExitUsage, error);
        screen.items.push_back(ShareItem(std::move(*item)));
        named.names.push_back(layerNames[i]);
        // A symbol layer is named by the kind of item actually built, other layers by their layer
        // kind.
        named.kinds.push_back(request.layers[i].kind == LayerKind::Symbol
                                  ? ItemKindName(*screen.items.back())
                                  : LayerKindName(request.layers[i].kind));
    }
    // Installed fonts are looked up in Qt's font database, which needs the GUI application.
    if (UsesInstalledFonts(screen)) PrepareForFonts();

    // The design is saved before any rendering; with no -o the command ends after saving it.
    if (request.saveDesign) {
        if (const int code = SaveDesignFile(run, *request.saveDesign, screen, firstLayer))
            return code;
        if (request.out.empty()) return kExitOk;
    }

    // Each CSV row gets its own fill and file, so rows are handed to RenderRows with the unfilled
    // screen.
    if (request.rows) {
        RowsRequest rows;
        rows.rows = *request.rows;
        rows.out = request.out;
        rows.sets = request.sets;
        rows.strict = request.strict;
        rows.stopOnError = request.stopOnError;
        return RenderRows(run, named, rows);
    }

    // screen refers to named.screen, so the design's variables are filled from --set in that same
    // object.
    if (request.design && !FillDesign(named.screen, request.sets, designShown, screen, error))
        return run.report.Fail(kExitUsage, error);

    ScreenRender render;
    std::vector<ReportedLayer> reported;
    const Composed composed =
        ComposeNamed(named, request.strict, run.report, render, reported, baseReport);
    std::vector<std::string> layersJson;
    // When a base is present, the first reported entry is the base, so the layer list starts after
    // it and the base is added separately.
    for (std::size_t i = baseReport ? 1 : 0; i < reported.size(); ++i)
        layersJson.push_back(LayerJson(reported[i]));
    // A screen that was not drawn fails with an empty message, before any layer data is added.
    if (composed == Composed::NotDrawn) return run.report.Fail(kExitUsage, "");
    run.report.Data().AddRaw("layers", JsonArray(layersJson));
    if (baseReport) run.report.Data().AddRaw("base", LayerJson(reported.front()));
    // The layer data is added before this failure, so the JSON still describes each layer when
    // --strict refuses the cut.
    if (composed == Composed::Cut)
        return run.report.Fail(kExitUsage, "--strict: " + StandardFiles::Shown(request.out, true) +
                                               " was not written");

    // The file is written only once composing has passed, and the data and line naming it follow a
    // successful save.
    if (const int code = SaveOutput(run, request.out, kind, render.pixels)) return code;
    run.report.Data().Add("file", request.out);
    run.report.Line("rendered " + StandardFiles::Shown(request.out, true));
    return kExitOk;
}
