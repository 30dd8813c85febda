// "render -o OUT [--base FILE] [--strict] LAYER...": a screen composed without a board, equal
// to the screen the window stores when the same items are placed and committed in that order.
#include "cli/CliNumbers.h"
#include "cli/ClipReport.h"
#include "cli/Commands.h"
#include "cli/GuiForPictures.h"
#include "cli/OutputPath.h"
#include "cli/RenderLayers.h"
#include "cli/ScreenFiles.h"
#include "platform/text/Coords.h"
#include "screen/RenderScreen.h"

#include <map>

namespace {

// The widest a position may lie off the panel; the placement rules take any.
constexpr int kFarthest = 1'000'000;

struct RenderRequest
{
    std::string out;
    std::optional<std::string> base;
    PictureArgs basePicture;
    std::vector<LayerSpec> layers;
    bool strict = false; // a layer cut by the panel's edge is an error
};

// Reads the words of render. False (the report has the usage error) when they are wrong.
bool ParseRender(CommandRun& run, RenderRequest& request)
{
    enum class Last
    {
        Nothing,
        Base,
        Layer,
    } last = Last::Nothing;
    while (!run.args.AtEnd()) {
        if (!run.args.AtOption()) {
            run.report.Usage("render: unexpected '" + run.args.TakeWord() +
                             "' (a text that begins with '-' goes after --)");
            return false;
        }
        const CommandRun::Option taken = run.TakeGlobalOption();
        if (taken == CommandRun::Option::Failed) return false;
        if (taken == CommandRun::Option::Taken) continue;

        const std::string name = run.args.OptionName();
        std::string error;
        std::string value;
        if (name == "--strict" || name == "--opaque") {
            if (!run.args.TakeFlag(error)) {
                run.report.Usage(error);
                return false;
            }
            if (name == "--strict") {
                request.strict = true;
                continue;
            }
            LayerSpec* layer = last == Last::Layer ? &request.layers.back() : nullptr;
            if (!layer || layer->opaque) {
                run.report.Usage("--opaque follows a layer, once");
                return false;
            }
            layer->opaque = true;
            continue;
        }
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
        if (!run.args.TakeOptionValue(value, error)) {
            run.report.Usage(error);
            return false;
        }
        if (name == "-o" || name == "--output") {
            request.out = value;
        } else if (name == "--base") {
            request.base = value;
            last = Last::Base;
        } else if (name == "--at") {
            LayerSpec* layer = last == Last::Layer ? &request.layers.back() : nullptr;
            if (!layer || IsFigure(layer->kind) || layer->at) {
                run.report.Usage("--at X,Y follows a symbol (--pdf417, --qr, --itf, --code128, "
                                 "...), --text or --image layer, once");
                return false;
            }
            Point at;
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
    if (request.out.empty()) {
        run.report.Usage("render needs -o OUT");
        return false;
    }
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
    std::map<std::string, int> uses;
    for (const LayerSpec& layer : layers) ++uses[layer.option];
    std::vector<std::string> names;
    for (std::size_t i = 0; i < layers.size(); ++i)
        names.push_back(uses[layers[i].option] > 1
                            ? layers[i].option + " (layer " + std::to_string(i + 1) + ")"
                            : layers[i].option);
    return names;
}

} // namespace

int RunRender(CommandRun& run)
{
    RenderRequest request;
    if (!ParseRender(run, request)) return run.report.Exit();
    // --help or --version among the words: nothing is read or written.
    if (run.options.Stopping()) return run.report.Exit();
    ScreenOutput kind;
    std::string error;
    if (!CheckOutputPath(
            request.out,
            {ScreenOutput::Document, ScreenOutput::Png, ScreenOutput::Pbm, ScreenOutput::RawPanel},
            run.options, kind, error))
        return run.report.Fail(kExitUsage, error);

    // Installed fonts are looked up in Qt's font database, which needs the GUI application.
    for (const LayerSpec& layer : request.layers)
        if (!layer.font.IsBuiltIn()) PrepareForFonts();

    // The base: a file's screen, drawn on white.
    Screen screen;
    std::vector<ReportedLayer> reported;
    const FileSource source = run.Files();
    if (request.base) {
        Screen base;
        if (!ReadFileScreen(*request.base, request.basePicture, source, base, error))
            return run.report.Fail(kExitUsage, error);
        const ScreenRender drawn = RenderScreen(base);
        screen = Screen::OfRaster(drawn.pixels);
        if (!drawn.items.empty())
            reported.push_back(
                {"--base", ItemKindName(*base.items[0]), base.items[0]->at, drawn.items[0]});
    }

    for (const LayerSpec& layer : request.layers) {
        std::optional<ScreenItem> item = ItemOfLayer(layer, source, error);
        if (!item) return run.report.Fail(kExitUsage, error);
        screen.items.push_back(ShareItem(std::move(*item)));
    }
    const ScreenRender render = RenderScreen(screen);

    const std::vector<std::string> names = LayerNames(request.layers);
    std::vector<std::string> layersJson;
    for (std::size_t i = 0; i < request.layers.size(); ++i) {
        const ItemReport& drawn = render.items[i];
        if (!drawn.Drawn())
            return run.report.Fail(kExitUsage, request.layers[i].option + ": " + drawn.error);
        reported.push_back(
            {names[i],
             request.layers[i].kind == LayerKind::Symbol ? ItemKindName(*screen.items[i])
                                                         : LayerKindName(request.layers[i].kind),
             screen.items[i]->at, drawn});
        layersJson.push_back(LayerJson(reported.back()));
    }
    run.report.Data().AddRaw("layers", JsonArray(layersJson));
    if (request.base && reported.size() > request.layers.size())
        run.report.Data().AddRaw("base", LayerJson(reported.front()));
    if (!ReportLayers(run.report, reported, request.strict))
        return run.report.Fail(kExitUsage, "--strict: " + StandardFiles::Shown(request.out, true) +
                                               " was not written");

    if (const int code = SaveOutput(run, request.out, kind, render.pixels)) return code;
    run.report.Data().Add("file", request.out);
    run.report.Line("rendered " + StandardFiles::Shown(request.out, true));
    return kExitOk;
}
