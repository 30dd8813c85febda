#pragma once
// The main window as the image files see it: its controls, caption and repaints, its prompts
// and settings, the canvas and the panel bitmap, the zoom segment a save may be cut to, and
// the steps of the other rooms a load takes (the mode and the coordinates box, erasing the
// screen, committing what is shown, importing a picture, the history saved).
#include "panel/EinkBitMap.h"
#include "panel/PanelFormats.h"
#include "platform/raster/RasterGeometry.h"

#include <cstdint>
#include <string>

class Prompts;
class QWidget;
class SettingsStore;

class ImageFileWindow
{
public:
    virtual ~ImageFileWindow() = default;

    // Controls to fields (true) or fields to controls.
    virtual bool UpdateData(bool bSaveAndValidate = true) = 0;
    virtual std::string GetDlgItemText(int id) const = 0;
    virtual void CheckRadioButton(int firstId, int lastId, int checkId) = 0;
    // "Zelmont E-Ink Demo " and the file's name.
    virtual void ShowFileNameInCaption(const std::string& fileName) = 0;
    // A repaint now; controls to fields, fields to controls and a repaint now.
    virtual void RedrawWindow() = 0;
    virtual void RefreshWindow() = 0;
    // The window: the parent of the questions a load asks.
    virtual QWidget* Widget() = 0;
    virtual Prompts& GetPrompts() const = 0;
    virtual SettingsStore& GetSettings() const = 0;

    // The canvas bitmap's picture, and writing it; the panel bitmap (a raw panel picture, a
    // placed document, what a save converts).
    virtual PanelFrame CanvasPicture() const = 0;
    virtual void SetCanvasPicture(const PanelFrame& frame) = 0;
    virtual EinkBitMap& PanelBitmap() = 0;

    // The zoom segment: whether it is framed, its code and corner; the zoom window.
    virtual bool ZoomActive() const = 0;
    virtual std::uint8_t ZoomCode() const = 0;
    virtual Point ZoomOrigin() const = 0;
    virtual bool ZoomWindowOpen() const = 0;
    virtual void RedrawZoomWindow() = 0;

    // The placement mode and the coordinates box; no drawing tool.
    virtual void SetPlacementMode(int mode) = 0;
    virtual void SetPlacementCoords(const std::string& coords) = 0;
    virtual void ChooseNoTool() = 0;
    // "Erase entire screen" without its question; Commit of what the window shows.
    virtual void EraseScreen() = 0;
    virtual void CommitShown() = 0;
    // A picture file through "Import Picture"; false when nothing changed.
    virtual bool ImportPictureFile(const std::string& path) = 0;
    // The history is in a file now: closing no longer asks.
    virtual void ScreensSaved() = 0;
    // A file was loaded, dropped or saved: the File menu offers it again.
    virtual void FileUsed(const std::string& /*path*/) {}
};
