#pragma once
// The layers of `render`, each one item of the screen, drawn by the screen model's composition
// with the code the window commits it with:
//   --pdf417 TEXT, --qr TEXT, --itf DIGITS   the placement preview of that mode, the position
//                                            kept on the panel by the mode's rules
//   --text TEXT                              the text preview in the built-in font
//   --image FILE                             a document or a picture, placed as a loaded one
//   --rect, --fill-rect, --ellipse, --fill-ellipse, --line X1,Y1,X2,Y2
//                                            the figure a drag with that tool from (X1,Y1)
//                                            to (X2,Y2) leaves
// After a layer, --at X,Y gives its position (not for figures) and --opaque its blend.
#include "cli/PictureArgs.h"
#include "cli/ScreenFiles.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/ScreenItem.h"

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
};

// The kind an option names; nothing for an option that is no layer.
std::optional<LayerKind> LayerKindOf(std::string_view option);
bool IsFigure(LayerKind kind);

// Reads a layer's value (the figure's corners: four numbers, each point on the canvas
// 0..320 x 0..240 as a drag reaches it). False, with error set, when it is not valid.
bool ParseLayerValue(LayerSpec& layer, std::string value, std::string& error);

// The item a layer stands for, its file read and its picture converted; nothing, with error
// set, when the layer cannot be drawn; an image is read from where source says. Symbols without
// --at start where their mode starts, a document at the position it was saved at, the rest at 0,0.
std::optional<ScreenItem> ItemOfLayer(const LayerSpec& layer, const FileSource& source,
                                      std::string& error);

const char* LayerKindName(LayerKind kind);
