#pragma once
// Items on the clipboard. One entry carries the items as a design's JSON, in the program's
// own type, and a picture of them (the items drawn alone on white, cut to their boxes with
// the quiet zones of symbols), so
// that other programs take the picture and this one takes the items back.
//
// Reading back: items when the program's type is there and reads as a design; else a picture
// (for Import Picture) when there is one; else nothing.
#include "screen/DesignFile.h"
#include "screen/Screen.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

class QMimeData;

inline constexpr const char* kItemsMimeType = "application/x-quillon-items";

// The clipboard entry for the items, in their order; null when there are none.
std::unique_ptr<QMimeData> ItemsMimeData(const std::vector<ItemRef>& items);

// The items drawn alone on white, cut to what they cover on the panel with their quiet zones;
// a null image when they cover nothing there.
QImage ItemsPicture(const std::vector<ItemRef>& items);

struct ClipboardContent
{
    enum class Kind
    {
        Nothing,
        Items,
        Picture,
    };
    Kind kind = Kind::Nothing;
    std::vector<ItemRef> items; // Items
    PictureSource picture;      // Picture: a PNG file of the clipboard's image
    std::string error;          // the program's items were there but could not be read (the picture
                                // beside them, if any, is taken instead)
};

ClipboardContent ReadClipboard(const QMimeData* data, const DesignReadOptions& options = {});
