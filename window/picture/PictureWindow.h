#pragma once
// The main window as the picture import sees it: the dialog's parent, its prompts and
// settings, the coordinates box and the canvas a picture is placed by, the picture handed to
// the image files to wait for placement, and the repaint.
#include "drawing/DocumentPlacement.h"
#include "panel/PanelFormats.h"
#include "screen/ScreenItem.h"

#include <string>

class Prompts;
class QWidget;
class SettingsStore;

class PictureWindow
{
public:
    virtual ~PictureWindow() = default;

    virtual QWidget* Widget() = 0;
    virtual Prompts& GetPrompts() const = 0;
    virtual SettingsStore& GetSettings() const = 0;
    // Controls to fields (true) or fields to controls; a repaint now.
    virtual bool UpdateData(bool bSaveAndValidate = true) = 0;
    virtual void RedrawWindow() = 0;

    // The coordinates box as last read, and the canvas bitmap's picture.
    virtual const std::string& PlacementCoords() const = 0;
    virtual PanelFrame CanvasPicture() const = 0;
    // The placement mode.
    virtual void SetPlacementMode(int mode) = 0;
    // The picture from path waits to be placed in "Images" mode, as a loaded document waits.
    virtual void PlaceImportedPicture(const std::string& path, const DocumentPlacement& placement,
                                      const ScreenItem& item) = 0;
};
