#pragma once
// The main window as the board buttons see it: its controls and their data exchange, its
// repaints, its prompts and settings, the board log and the status strip, and the few steps
// of the canvas that a read-back, an icon fetch and a send need.
#include "drawing/DocumentPlacement.h"
#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"

#include <string>

class BoardLog;
class LinkContext;
class Prompts;
class QWidget;
class SettingsStore;

class BoardWindow
{
public:
    virtual ~BoardWindow() = default;

    // Controls to fields (true: fails at the first value refused, after its message) or
    // fields to controls.
    virtual bool UpdateData(bool bSaveAndValidate = true) = 0;
    virtual QWidget* GetDlgItem(int id) const = 0;
    virtual std::string GetDlgItemText(int id) const = 0;
    virtual void SetDlgItemText(int id, const std::string& text) = 0;
    // A repaint now, controls included; a pending repaint now.
    virtual void RedrawWindow() = 0;
    virtual void UpdateWindow() = 0;

    virtual Prompts& GetPrompts() const = 0;
    virtual SettingsStore& GetSettings() const = 0;

    // Every exchange with the board, and the strip's last board command.
    virtual BoardLog& GetBoardLog() = 0;
    // The window's own link object: every board command of the window goes through it.
    virtual LinkContext& GetBoardLink() = 0;
    virtual void ShowLastBoardCommand(const std::string& command, const std::string& result) = 0;

    // What the canvas area shows, 320 x 240 at 32 bits a pixel: what a send captures.
    virtual Bitmap& CanvasAsShown() = 0;
    // The zoom segment's dotted frame over the canvas, which a send takes off for its capture.
    virtual bool ZoomActive() const = 0;
    virtual void SetZoomActive(bool active) = 0;
    // The text box's text and the placed item's coordinates as last read from their boxes.
    virtual const std::string& BarcodeText() const = 0;
    // What "Send Text to Target for Update" sends (the text box's text unless the placement
    // holds several lines), and what the status strip adds after it when the board will not
    // show the text as the canvas does (empty when it will).
    virtual std::string TextToSend() const { return BarcodeText(); }
    virtual std::string SendTextNote() const { return {}; }
    virtual const std::string& PlacementCoords() const = 0;

    // The canvas bitmap's picture as it stands.
    virtual PanelFrame CanvasPicture() const = 0;
    // A fetched icon over a copy of the canvas, waiting to be placed in "Images" mode as a
    // loaded document waits.
    virtual void PlaceFetchedIcon(const DocumentPlacement& placement) = 0;
    // The board's display RAM as read: the screen is erased (its history with it) and the
    // picture becomes the first screen of the new history, shown at once.
    virtual void ShowReadBack(const PanelFrame& frame) = 0;
};
