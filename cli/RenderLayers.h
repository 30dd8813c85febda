#pragma once
// The layers of `render`, each one item of the screen, drawn by the screen model's composition
// with the code the window commits it with:
//   --pdf417 TEXT, --qr TEXT, --itf DIGITS   the placement preview of that mode, the position
//                                            kept on the panel by the mode's rules
//   --text TEXT                              the text preview in the built-in font, or
//                                            after it --font FAMILY, --size PX, --bold,
//                                            --italic, --align left|centre|right,
//                                            --width PX (wrap), --spacing PERCENT; "\n" in
//                                            TEXT begins a new line, "\\" is a backslash
//   --code128, --gs1-128, --ean13, --ean8, --upca, --upce, --datamatrix,
//   --gs1-datamatrix, --aztec, --code39 DATA a symbol of that symbology, placed by QR
//                                            Code's rules (linear symbols too)
//   after any symbol: --module N, --rotate DEG, --ec LEVEL, --columns N, --height PX,
//                     --least-version N, --hrt / --no-hrt (and --font ... for that text)
//   --image FILE                             a document or a picture, placed as a loaded one
//   --rect, --fill-rect, --ellipse, --fill-ellipse, --line X1,Y1,X2,Y2
//                                            the figure a drag with that tool from (X1,Y1)
//                                            to (X2,Y2) leaves
// After a layer, --at X,Y gives its position (not for figures) and --opaque its blend.
#include "barcode/symbols/SymbolDescription.h"
#include "cli/ArgReader.h"
#include "cli/PictureArgs.h"
#include "cli/ScreenFiles.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/ScreenItem.h"
#include "text/FontChoice.h"
#include "text/TextOptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LayerKind
{
    Pdf417,
    Qr,
    Itf,
    Text,
    Image,
    Rect,
    FillRect,
    Ellipse,
    FillEllipse,
    Line,
    Symbol, // any symbology of barcode/symbols (LayerSpec::symbology)
};

struct LayerSpec
{
    LayerKind kind = LayerKind::Text;
    std::string option;       // as given, for messages
    std::string value;        // the text, the digits or the file
    std::optional<Point> at;  // --at: the top-left corner (not for figures)
    bool opaque = false;      // --opaque
    PictureArgs picture;      // --image
    std::vector<int> corners; // figures: x1, y1, x2, y2
    // Symbols: the symbology and its options. --pdf417, --qr and --itf without an option are
    // drawn by their placement previews; with one, as any other symbology.
    Symbology symbology = Symbology::Pdf417;
    SymbolOptions symbolOptions;
    bool symbolOptionsGiven = false;
    // Texts, and the text under linear bars.
    FontChoice font;
    TextOptions textOptions;
    std::vector<std::string> styleGiven; // the style options given, in order

    bool IsSymbol() const;
};

// The kind an option names; nothing for an option that is no layer.
std::optional<LayerKind> LayerKindOf(std::string_view option);
bool IsFigure(LayerKind kind);

// --font, --size, --module, --hrt, ...: the options that follow a text or symbol layer.
bool IsLayerStyleOption(std::string_view option);
// Takes such an option (and its value) for the layer. False, with error set, when the option
// does not apply to the layer or its value is not valid.
bool TakeLayerStyleOption(ArgReader& args, LayerSpec& layer, std::string& error);
// The checks that need all of a layer's options: a size or style without --font. Empty when
// the layer is sound.
std::string CheckLayerStyle(const LayerSpec& layer);
// A --text value with "\n" as a new line and "\\" as a backslash.
std::string UnescapeText(std::string_view typed);

// Reads a layer's value (the figure's corners: four numbers, each point on the canvas
// 0..320 x 0..240 as a drag reaches it). False, with error set, when it is not valid.
bool ParseLayerValue(LayerSpec& layer, std::string value, std::string& error);

// The item a layer stands for, its file read and its picture converted; nothing, with error
// set, when the layer cannot be drawn; an image is read from where source says. Symbols without
// --at start where their mode starts, a document at the position it was saved at, the rest at 0,0.
std::optional<ScreenItem> ItemOfLayer(const LayerSpec& layer, const FileSource& source,
                                      std::string& error);

const char* LayerKindName(LayerKind kind);
