#pragma once
// The main window as the placement sees it: its controls and their data exchange, its
// repaints (the whole window, or the canvas alone for a drag), whether the repaint running is
// a Commit's, "Commit" itself, and what the image files left waiting to be placed in
// "Images" mode; the message boxes it shows.
#include "platform/raster/Bitmap.h"

#include <string>

class Prompts;
class QWidget;

class PlacementWindow
{
public:
    virtual ~PlacementWindow() = default;

    // Controls to fields (true: fails at the first value refused, after its message) or
    // fields to controls; the control of an id, its text.
    virtual bool UpdateData(bool bSaveAndValidate = true) = 0;
    virtual QWidget* GetDlgItem(int id) const = 0;
    virtual std::string GetDlgItemText(int id) const = 0;
    virtual void SetDlgItemText(int id, const std::string& text) = 0;
    // A repaint now; controls to fields, fields to controls and a repaint now; the repaint
    // shown on the canvas alone (and the coordinates box).
    virtual void RedrawWindow() = 0;
    virtual void RefreshWindow() = 0;
    virtual void RepaintCanvas() = 0;

    // "Commit", and whether the repaint running is the one of a Commit (the coordinates box
    // is then written even under the caret).
    virtual void CommitPlacedItem() = 0;
    virtual bool CommitRepaint() const = 0;

    // What waits to be placed in "Images" mode: a loaded document, picture or fetched icon
    // (its size), a bitmap file (its path, and the file as read).
    virtual int SegmentLoaded() const = 0;
    virtual int LoadedWidth() const = 0;
    virtual int LoadedHeight() const = 0;
    virtual int BitmapLoaded() const = 0;
    virtual const std::string& ImagePath() const = 0;
    virtual const Bitmap* LoadBitmapFile() = 0;

    // Message boxes, for what Commit refuses.
    virtual Prompts& GetPrompts() const = 0;
};
