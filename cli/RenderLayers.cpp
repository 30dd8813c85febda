/*
 * Turns the layers of the render command into screen items. LayerKindOf maps each layer option to
 * a LayerKind. ParseLayerValue reads its value, fixing the symbology and a figure's corners.
 * TakeLayerStyleOption takes the style options that follow, one at a time, into the same
 * LayerSpec, and CheckLayerStyle judges their combination once all are in. ItemOfLayer last turns
 * the finished spec into a ScreenItem with its position and blend. Giving any symbol option, or an
 * installed font, moves a PDF417, QR Code or ITF layer from its placement preview to the generic
 * symbol item.
 */
#include "cli/RenderLayers.h"

#include "barcode/GlyphFont.h"
#include "barcode/Placement.h"
#include "barcode/symbols/OptionLimits.h"
#include "barcode/symbols/Symbology.h"
#include "cli/CliNumbers.h"
#include "cli/ScreenFiles.h"
#include "drawing/ToolShapes.h"
#include "panel/PanelFormats.h"
#include "platform/text/Coords.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

// LayerKindOf matches these names exactly, and LayerKindName reads them back with their leading
// "--" skipped. An option found here never reaches the symbology lookup.
constexpr std::array<std::pair<const char*, LayerKind>, 10> kLayerOptions{{
    {"--pdf417", LayerKind::Pdf417},
    {"--qr", LayerKind::Qr},
    {"--itf", LayerKind::Itf},
    {"--text", LayerKind::Text},
    {"--image", LayerKind::Image},
    {"--rect", LayerKind::Rect},
    {"--fill-rect", LayerKind::FillRect},
    {"--ellipse", LayerKind::Ellipse},
    {"--fill-ellipse", LayerKind::FillEllipse},
    {"--line", LayerKind::Line},
}};

// The figure a drawing layer kind stands for; nothing for the symbol, text and image kinds, which
// is how IsFigure tells figures apart.
std::optional<FigureShape> ShapeOf(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Rect:
        return FigureShape::Rectangle;
    case LayerKind::FillRect:
        return FigureShape::FilledRectangle;
    case LayerKind::Ellipse:
        return FigureShape::Ellipse;
    case LayerKind::FillEllipse:
        return FigureShape::FilledEllipse;
    case LayerKind::Line:
        return FigureShape::Line;
    default:
        return std::nullopt;
    }
}

// Where a mode starts when no position is given.
Point ModeStart(int mode)
{
    // DefaultCoords gives the mode's position as text, which ParseCoords reads back into a point.
    return ParseCoords(DefaultCoords(mode));
}

// The symbologies with an option of their own ("--code128"); PDF417, QR Code and Interleaved
// 2 of 5 have their layer kinds.
std::optional<Symbology> SymbologyOfOption(std::string_view option)
{
    // Anything not starting with "--" is no symbology option; the rest is looked up as a key, e.g.
    // "--code128" as "code128".
    if (option.substr(0, 2) != "--") return std::nullopt;
    const std::optional<Symbology> symbology = SymbologyOfKey(option.substr(2));
    // Symbologies with a layer kind of their own are refused here, so an option naming one of them
    // keeps its own kind rather than becoming LayerKind::Symbol.
    if (!symbology || *symbology == Symbology::Pdf417 || *symbology == Symbology::QrCode ||
        *symbology == Symbology::Itf)
        return std::nullopt;
    return symbology;
}

// The symbol a layer stands for when it is drawn as any symbology.
SymbolItem SymbolOfLayer(const LayerSpec& layer)
{
    SymbolItem item;
    item.spec.symbology = layer.symbology;
    item.spec.data = layer.value;
    // Once any symbol option has been taken, symbolOptions already holds the defaults plus the
    // changes (TakeSymbolOption seeds it), so it is used whole; otherwise the symbology's defaults
    // are used.
    item.spec.options =
        layer.symbolOptionsGiven ? layer.symbolOptions : DefaultOptions(layer.symbology);
    item.textFont = layer.font;
    return item;
}

TextItem TextOfLayer(const LayerSpec& layer)
{
    TextItem item;
    // The stored value keeps its escapes; they are resolved only here, so ParseLayerValue and the
    // messages see the text as typed.
    item.text = UnescapeText(layer.value);
    item.font = layer.font;
    item.options = layer.textOptions;
    return item;
}

// Picks the mode whose start a symbol takes without --at: PDF417 and ITF their own, every other
// symbology QR Code's, linear ones included.
int ModeOf(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Pdf417:
        return kModePdf417;
    case Symbology::Itf:
        return kModeItf;
    default:
        return kModeQrCode;
    }
}

// Builds the item a layer draws as and writes its position into at, from --at or else a default
// that depends on the kind. Returns nothing, with error set, when a text is empty, when it has a
// character the built-in font lacks, or when the image cannot be read.
std::optional<ItemKind> KindOf(const LayerSpec& layer, const FileSource& source, Point& at,
                               std::string& error)
{
    // A symbol goes the generic way when it is a LayerKind::Symbol, or when a symbol option or an
    // installed font was given: "--qr X --module 2" yields a SymbolItem at QR Code's start rather
    // than a QrItem. Otherwise the three preview kinds fall to the switch below; a
    // LayerKind::Symbol never does.
    if (layer.IsSymbol() &&
        (layer.kind == LayerKind::Symbol || layer.symbolOptionsGiven || !layer.font.IsBuiltIn())) {
        at = layer.at.value_or(ModeStart(ModeOf(layer.symbology)));
        return SymbolOfLayer(layer);
    }
    switch (layer.kind) {
    case LayerKind::Pdf417:
        at = layer.at.value_or(ModeStart(kModePdf417));
        // The preview items carry only the typed value; their options are left at their defaults.
        return Pdf417Item{layer.value, {}};
    case LayerKind::Qr:
        at = layer.at.value_or(ModeStart(kModeQrCode));
        return QrItem{layer.value, {}};
    case LayerKind::Itf:
        at = layer.at.value_or(ModeStart(kModeItf));
        return ItfItem{layer.value, {}};
    case LayerKind::Text: {
        TextItem text = TextOfLayer(layer);
        // Checked after unescaping, so a value of "\n" alone is not empty.
        if (text.text.empty()) {
            error = "--text: the text is empty";
            return std::nullopt;
        }
        if (text.font.IsBuiltIn()) {
            // Each byte must lie in GlyphFirstCode..GlyphLastCode; a new line is let through
            // because it only breaks the line.
            for (const char c : text.text) {
                if (c != '\n' && (c < GlyphFirstCode || c > GlyphLastCode)) {
                    error = "--text: the built-in font has printable ASCII characters only "
                            "(give --font FAMILY for others)";
                    return std::nullopt;
                }
            }
        }
        at = layer.at.value_or(ModeStart(kModeText));
        return text;
    }
    case LayerKind::Image: {
        // The picture arguments and source decide how and where the file is read; a failed read's
        // error is passed on unchanged.
        const ImageFile image = ReadImageFile(layer.value, layer.picture, source);
        if (!image.Ok()) {
            error = image.error;
            return std::nullopt;
        }
        // A document without --at lands at the origin the image reports, so it keeps the position
        // it was saved at.
        at = layer.at.value_or(image.Origin());
        return image.Kind();
    }
    // Only the five figure kinds reach here, since every other kind returns above, so ShapeOf
    // below always has a value.
    default: {
        // The drag's points, kept on the canvas as the tools keep them.
        const Point anchor = ClampToCanvas({layer.corners[0], layer.corners[1]});
        const Point release = ClampToCanvas({layer.corners[2], layer.corners[3]});
        at = anchor;
        // The figure sits at the press point and its size is the signed difference. For corners
        // ClampToCanvas leaves as they are, 100,50,20,30 give at (100,50) and a size of (-80,-20),
        // a drag up and to the left.
        return FigureItem{*ShapeOf(layer.kind), {release.x - anchor.x, release.y - anchor.y}};
    }
    }
}

} // namespace

// Exact names in kLayerOptions are tried first, and only then is the option taken as a symbology,
// so "--qr" stays LayerKind::Qr.
std::optional<LayerKind> LayerKindOf(std::string_view option)
{
    for (const auto& [name, kind] : kLayerOptions)
        if (option == name) return kind;
    if (SymbologyOfOption(option)) return LayerKind::Symbol;
    return std::nullopt;
}

bool LayerSpec::IsSymbol() const
{
    // The three preview kinds count as symbols as well as LayerKind::Symbol, so symbol options may
    // follow them.
    return kind == LayerKind::Pdf417 || kind == LayerKind::Qr || kind == LayerKind::Itf ||
           kind == LayerKind::Symbol;
}

namespace {

// Style options for a text layer; --font, --size, --bold and --italic may also follow a symbol
// with text under its bars.
constexpr std::array<const char*, 7> kFontOptions{
    "--font", "--size", "--bold", "--italic", "--align", "--width", "--spacing",
};
// Style options for any symbol layer; TakesOption, in TakeSymbolOption, decides whether a
// symbology takes each one.
constexpr std::array<const char*, 8> kSymbolOptions{
    "--module", "--rotate", "--ec", "--columns", "--height", "--least-version", "--hrt", "--no-hrt",
};

// True when the option equals one of the names exactly; null entries are skipped.
bool IsOneOf(std::string_view option, const auto& names)
{
    for (const char* name : names)
        if (name && option == name) return true;
    return false;
}

// The error-correction level as typed for the symbology.
bool ParseLevel(Symbology symbology, const std::string& value, int& level)
{
    // "auto" passes here for every symbology but QR Code, whose levels are letters only;
    // TakeSymbolOption has already refused any symbology that has no error-correction level.
    if (value == "auto" && symbology != Symbology::QrCode) {
        level = kEcAutomatic;
        return true;
    }
    switch (symbology) {
    case Symbology::QrCode: {
        static const std::string levels = "LMQH";
        // One letter of either case, mapped to its index in "LMQH": "q" gives 2. Any other value,
        // or one longer than a letter, gives npos and is refused.
        const std::size_t at =
            value.size() == 1
                ? levels.find(static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))))
                : std::string::npos;
        if (at == std::string::npos) return false;
        level = static_cast<int>(at);
        return true;
    }
    case Symbology::Pdf417:
        // PDF417 takes a number from 0 to kMaxPdf417Level, Aztec one from kMinAztecLevel to
        // kMaxAztecLevel.
        return ParseIntIn(value, 0, kMaxPdf417Level, level);
    case Symbology::Aztec:
        return ParseIntIn(value, kMinAztecLevel, kMaxAztecLevel, level);
    default:
        return false;
    }
}

// The accepted values as shown in the refusal message for --ec.
std::string LevelRange(Symbology symbology)
{
    switch (symbology) {
    case Symbology::QrCode:
        return "L, M, Q or H";
    case Symbology::Pdf417:
        return "0 to 8 or auto";
    default:
        return "1 to 4 or auto";
    }
}

// "--module takes a module width of 1 to 4 pixels, not '5'": always false.
bool Refuse(const std::string& option, const std::string& takes, const std::string& value,
            std::string& error)
{
    error = option + " takes " + takes + ", not '" + value + "'";
    return false;
}

// Applies one symbol option to the layer's options after checking that the symbology takes it. The
// name is one of kSymbolOptions, so the branches below cover them all, and whatever reaches the
// end is --height.
bool TakeSymbolOption(ArgReader& args, const std::string& name, LayerSpec& layer,
                      std::string& error)
{
    const Symbology s = layer.symbology;
    const std::string symbol(SymbologyName(s));
    // The first symbol option copies the defaults in and marks them given. From then on KindOf
    // draws the layer as a generic symbol, even for --pdf417, --qr or --itf.
    if (!layer.symbolOptionsGiven) {
        layer.symbolOptions = DefaultOptions(s);
        layer.symbolOptionsGiven = true;
    }
    SymbolOptions& o = layer.symbolOptions;
    if (name == "--hrt" || name == "--no-hrt") {
        // --hrt and --no-hrt take no value; since they are different names, both may be given, and
        // the later one sets humanReadable.
        if (!args.TakeFlag(error)) return false;
        if (!TakesOption(s, SymbolOption::HumanReadableText)) {
            error = name + ": " + symbol + " has no text under bars";
            return false;
        }
        o.humanReadable = name == "--hrt";
        return true;
    }
    std::string value;
    if (!args.TakeOptionValue(value, error)) return false;
    const auto refuse = [&](const std::string& takes) { return Refuse(name, takes, value, error); };
    if (name == "--module") {
        if (!ParseIntIn(value, kMinModuleWidth, kMaxModuleWidth, o.moduleWidth))
            return refuse("a module width of 1 to 4 pixels");
        return true;
    }
    if (name == "--rotate") {
        int degrees = 0;
        // Any multiple of 90 from 0 to 270: 180 passes, while 45 and 360 are refused.
        if (!ParseIntIn(value, 0, 270, degrees) || degrees % 90 != 0)
            return refuse("0, 90, 180 or 270");
        o.rotation = degrees;
        return true;
    }
    if (name == "--ec") {
        if (!TakesOption(s, SymbolOption::ErrorCorrection)) {
            error = "--ec: " + symbol + " has no error-correction level to choose";
            return false;
        }
        // On a bad level the message lists that symbology's range, e.g. "L, M, Q or H for"
        // followed by the QR Code name.
        if (!ParseLevel(s, value, o.errorCorrection))
            return refuse(LevelRange(s) + " for " + symbol);
        return true;
    }
    if (name == "--columns") {
        if (!TakesOption(s, SymbolOption::Columns)) {
            error = "--columns applies to PDF417 only";
            return false;
        }
        if (!ParseIntIn(value, 1, kMaxPdf417Columns, o.columns)) return refuse("1 to 30 columns");
        return true;
    }
    if (name == "--least-version") {
        if (!TakesOption(s, SymbolOption::LeastVersion)) {
            error = "--least-version applies to QR Code only";
            return false;
        }
        if (!ParseIntIn(value, 1, kMaxQrVersion, o.leastVersion)) return refuse("1 to 40");
        return true;
    }
    // --height: the bars of a linear symbol, the rows of PDF417.
    if (TakesOption(s, SymbolOption::BarHeight)) {
        // A symbology with bars takes a bar height in pixels from kMinBarHeight to kMaxBarHeight;
        // one with rows is tried next, and a symbology with neither is refused below.
        if (!ParseIntIn(value, kMinBarHeight, kMaxBarHeight, o.barHeight))
            return refuse("a bar height of " + std::to_string(kMinBarHeight) + " to " +
                          std::to_string(kMaxBarHeight) + " pixels");
        return true;
    }
    if (TakesOption(s, SymbolOption::RowHeight)) {
        if (!ParseIntIn(value, 1, kMaxPdf417RowHeight, o.rowHeight))
            return refuse("a row height of 1 to " + std::to_string(kMaxPdf417RowHeight) +
                          " pixels");
        return true;
    }
    // Reached only by --height on a symbology that takes neither a bar height nor a row height.
    error = "--height: " + symbol + " has square modules: set their size with --module";
    return false;
}

// Applies one font option. --bold, --italic, --font and --size work for texts and symbols alike,
// while --align, --width and --spacing work only for a --text layer; the name left at the end is
// --spacing.
bool TakeFontOption(ArgReader& args, const std::string& name, LayerSpec& layer, std::string& error)
{
    if (name == "--bold" || name == "--italic") {
        if (!args.TakeFlag(error)) return false;
        (name == "--bold" ? layer.font.bold : layer.font.italic) = true;
        return true;
    }
    std::string value;
    if (!args.TakeOptionValue(value, error)) return false;
    const auto refuse = [&](const std::string& takes) { return Refuse(name, takes, value, error); };
    if (name == "--font") {
        // An empty family is refused, since CheckLayerStyle reads an empty family as no --font
        // given.
        if (value.empty()) return refuse("a family name");
        layer.font.family = value;
        return true;
    }
    if (name == "--size") {
        if (!ParseIntIn(value, kMinFontPixels, kMaxFontPixels, layer.font.pixelSize))
            return refuse("a size of " + std::to_string(kMinFontPixels) + " to " +
                          std::to_string(kMaxFontPixels) + " pixels");
        return true;
    }
    // The remaining names lay out a --text layer's lines and are refused for symbols.
    if (layer.kind != LayerKind::Text) {
        error = name + " applies to a --text layer";
        return false;
    }
    if (name == "--align") {
        if (!ParseTextAlign(value, layer.textOptions.align)) return refuse("left, centre or right");
        return true;
    }
    if (name == "--width") {
        if (!ParseIntIn(value, 1, kMaxWrapWidth, layer.textOptions.wrapWidth))
            return refuse("a wrap width of 1 to " + std::to_string(kMaxWrapWidth) + " pixels");
        return true;
    }
    // Line spacing in percent, from kMinLineSpacing to kMaxLineSpacing.
    if (!ParseIntIn(value, kMinLineSpacing, kMaxLineSpacing, layer.textOptions.lineSpacing))
        return refuse("a line spacing of " + std::to_string(kMinLineSpacing) + " to " +
                      std::to_string(kMaxLineSpacing) + " percent");
    return true;
}

} // namespace

bool IsLayerStyleOption(std::string_view option)
{
    // Only the names are checked; whether the option fits the layer is left to
    // TakeLayerStyleOption.
    return IsOneOf(option, kFontOptions) || IsOneOf(option, kSymbolOptions);
}

// Takes the option the reader is at for the given layer. Each name may be given once per layer.
// The name is recorded only after it has been taken, so a refused option leaves styleGiven
// unchanged.
bool TakeLayerStyleOption(ArgReader& args, LayerSpec& layer, std::string& error)
{
    const std::string name = args.OptionName();
    for (const std::string& given : layer.styleGiven) {
        if (given == name) {
            error = name + " is given twice for " + layer.option;
            return false;
        }
    }
    if (IsOneOf(name, kSymbolOptions)) {
        // Symbol options need a symbol layer, the three preview kinds included.
        if (!layer.IsSymbol()) {
            error = name + " follows a symbol layer (--pdf417, --qr, --itf, --code128, ...)";
            return false;
        }
        if (!TakeSymbolOption(args, name, layer, error)) return false;
    } else {
        // Font options need a --text layer or a symbol whose symbology can print text under its
        // bars. Whether that text is shown is checked later by CheckLayerStyle, because --hrt may
        // come after --font.
        if (layer.kind != LayerKind::Text && !layer.IsSymbol()) {
            error = name + " follows a --text layer, or a symbol for the text under its bars";
            return false;
        }
        if (layer.IsSymbol() && !TakesOption(layer.symbology, SymbolOption::HumanReadableText)) {
            error = name + ": " + std::string(SymbologyName(layer.symbology)) +
                    " has no text under bars to set in a font";
            return false;
        }
        if (!TakeFontOption(args, name, layer, error)) return false;
    }
    layer.styleGiven.push_back(name);
    return true;
}

// Runs once all of a layer's options are in, since they may come in any order. Returns the first
// problem as a message, or an empty string.
std::string CheckLayerStyle(const LayerSpec& layer)
{
    if (layer.IsSymbol() && !layer.styleGiven.empty()) {
        // Whether text under the bars will be drawn: the --hrt/--no-hrt choice once symbol options
        // were given, else the symbology's default.
        const bool text = layer.symbolOptionsGiven ? layer.symbolOptions.humanReadable
                                                   : DefaultOptions(layer.symbology).humanReadable;
        for (const std::string& given : layer.styleGiven)
            if (IsOneOf(given, kFontOptions) && !text)
                return given + " sets the text under the bars of " + layer.option +
                       ", which has none: give --hrt";
    }
    if (layer.font.family.empty()) {
        // Checked in the fixed order --size, --bold, --italic, so the message names the first of
        // these in that order, not the first one typed.
        for (const char* style : {"--size", "--bold", "--italic"})
            for (const std::string& given : layer.styleGiven)
                if (given == style)
                    return given +
                           " chooses a size or style of an installed font: give --font "
                           "FAMILY for " +
                           layer.option + " (the built-in font has one)";
    } else if (layer.font.pixelSize == 0) {
        // With a family given, a pixelSize still at 0 is taken to mean that no --size was given.
        return "--font needs --size PX (" + std::to_string(kMinFontPixels) + " to " +
               std::to_string(kMaxFontPixels) + ") for " + layer.option;
    }
    return {};
}

// Turns "\n" into a new line and "\\" into one backslash, left to right, each escape using up both
// characters. Typed a\nb gives a, new line, b; a\\n gives a backslash and an n, not a new line.
// Any other backslash, a trailing one included, is kept as it is.
std::string UnescapeText(std::string_view typed)
{
    std::string text;
    // The result is never longer than the typed text, so one reservation is enough.
    text.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\\' && i + 1 < typed.size() &&
            (typed[i + 1] == 'n' || typed[i + 1] == '\\')) {
            text += typed[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            text += typed[i];
        }
    }
    return text;
}

bool IsFigure(LayerKind kind)
{
    return ShapeOf(kind).has_value();
}

const char* LayerKindName(LayerKind kind)
{
    if (kind == LayerKind::Symbol) return "symbol";
    for (const auto& [name, k] : kLayerOptions)
        if (k == kind) return name + 2;
    return "";
}

// Sets the symbology from the kind, then reads a figure's four corners, and stores the value
// itself for every kind. A LayerKind::Symbol takes its symbology from its option, e.g.
// "--code128".
bool ParseLayerValue(LayerSpec& layer, std::string value, std::string& error)
{
    if (layer.kind == LayerKind::Pdf417) layer.symbology = Symbology::Pdf417;
    if (layer.kind == LayerKind::Qr) layer.symbology = Symbology::QrCode;
    if (layer.kind == LayerKind::Itf) layer.symbology = Symbology::Itf;
    if (layer.kind == LayerKind::Symbol) {
        const std::optional<Symbology> symbology = SymbologyOfOption(layer.option);
        if (!symbology) {
            error = layer.option + " is no symbology";
            return false;
        }
        layer.symbology = *symbology;
    }
    if (IsFigure(layer.kind)) {
        std::vector<int> corners;
        // Four integers, each X from 0 to kPanelWidth and each Y from 0 to kPanelHeight, both ends
        // included.
        if (!ParseIntList(value, 4, corners) || corners[0] < 0 || corners[0] > kPanelWidth ||
            corners[2] < 0 || corners[2] > kPanelWidth || corners[1] < 0 ||
            corners[1] > kPanelHeight || corners[3] < 0 || corners[3] > kPanelHeight) {
            error = layer.option +
                    " takes X1,Y1,X2,Y2 with X from 0 to 320 and Y from 0 to 240, "
                    "not '" +
                    value + "'";
            return false;
        }
        // corners is written only once all four are valid, so a refused value leaves the layer's
        // corners as they were.
        layer.corners = std::move(corners);
    }
    layer.value = std::move(value);
    return true;
}

// Wraps KindOf's item with its position and blend: --opaque gives Blend::Opaque, else Blend::Ink.
std::optional<ScreenItem> ItemOfLayer(const LayerSpec& layer, const FileSource& source,
                                      std::string& error)
{
    ScreenItem item;
    std::optional<ItemKind> kind = KindOf(layer, source, item.at, error);
    if (!kind) return std::nullopt;
    item.kind = std::move(*kind);
    item.blend = layer.opaque ? Blend::Opaque : Blend::Ink;
    return item;
}
