#pragma once
// The main window as the Select tool sees it: the newest screen it works on and the way an
// edited screen is stored, the repaints, whether the tool is the chosen one, the clipboard's
// picture path (Import Picture), the Items window's row, and the sample values of templates.
#include "panel/PanelFormats.h"
#include "screen/Screen.h"

#include <map>
#include <string>

class Prompts;
class QWidget;

class SelectWindow
{
public:
    virtual ~SelectWindow() = default;

    virtual QWidget* Widget() = 0;
    virtual Prompts& GetPrompts() const = 0;

    // The newest stored screen: what the selection's indices point into.
    virtual Screen NewestScreen() const = 0;
    // Stores screen as the newest screen of the history, in place of the newest one when
    // replaceNewest (a nudge that joins the one before); false when no screen can be stored now.
    virtual bool StoreEditedScreen(const Screen& screen, bool replaceNewest) = 0;

    // A repaint of the canvas alone now (a drag, the editor's preview); a repaint of the
    // window now.
    virtual void RepaintCanvas() = 0;
    virtual void RedrawWindow() = 0;

    // Whether the Select tool is the chosen one; choosing it.
    virtual bool SelectToolChosen() const = 0;
    virtual void ChooseSelectTool() = 0;

    // What the window shows without anything painted over it only for the user (the
    // selection's marks, the zoom frame): what Copy puts on the clipboard with nothing selected.
    virtual const PanelFrame& ShownPicture() const = 0;
    // A picture file through "Import Picture", as a dropped picture goes.
    virtual bool ImportPictureFile(const std::string& path) = 0;
    // A short note in the status strip.
    virtual void ShowItemsNote(const std::string& text) = 0;

    // The Items window's row of this item selected (none for -1), without it telling back.
    virtual void ShowSelectedRow(int index) = 0;
    // The sample values typed in the Items window, for templates.
    virtual std::map<std::string, std::string, std::less<>> Samples() const = 0;
};
