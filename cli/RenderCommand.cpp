// "render -o OUT [--base FILE] LAYER...": a screen composed without a board, equal to the
// screen the window stores when the same items are placed and committed in that order.
#include "cli/CliNumbers.h"
#include "cli/Commands.h"
#include "cli/OutputPath.h"
#include "cli/RenderLayers.h"
#include "cli/ScreenFiles.h"
#include "platform/text/Coords.h"

namespace {

// The widest a position may lie off the panel; the placement rules take any.
constexpr int kFarthest = 1'000'000;

struct RenderRequest
{
    std::string out;
    std::optional<std::string> base;
    PictureArgs basePicture;
    std::vector<LayerSpec> layers;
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
                run.report.Usage("--at X,Y follows a --pdf417, --qr, --itf, --text or --image "
                                 "layer, once");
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
    return true;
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

    PanelFrame base;
    base.fill(0xFF);
    const FileSource source = run.Files();
    if (request.base && !ReadScreenFile(*request.base, request.basePicture, source, base, error))
        return run.report.Fail(kExitUsage, error);

    Composition screen(base);
    std::vector<std::string> drawnLayers;
    for (const LayerSpec& layer : request.layers) {
        const DrawnLayer drawn = DrawLayer(layer, screen, source);
        if (!drawn.error.empty()) return run.report.Fail(kExitUsage, drawn.error);
        if (drawn.placed != drawn.typed)
            run.report.Note(layer.option + " placed at " + FormatCoords(drawn.placed) +
                            " to stay on the panel");
        drawnLayers.push_back(JsonObject()
                                  .Add("kind", LayerKindName(layer.kind))
                                  .Add("x", drawn.placed.x)
                                  .Add("y", drawn.placed.y)
                                  .Text());
    }

    if (const int code = SaveOutput(run, request.out, kind, screen.Canvas())) return code;
    run.report.Data().Add("file", request.out).AddRaw("layers", JsonArray(drawnLayers));
    run.report.Line("rendered " + StandardFiles::Shown(request.out, true));
    return kExitOk;
}
