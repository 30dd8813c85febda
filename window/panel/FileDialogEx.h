#pragma once
// The file dialog of "Load Image" and "Save Image". Before a save it says what is about to
// be saved, the whole screen or the zoom segment, and lets the user stop there.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Prompts.h"
#include "window/segments/ZoomCaptions.h"

constexpr const char* kSavingFullScreenText = "Saving Full Screen File";
constexpr const char* kSavingIconText = "Saving Icon File (from location %s)";

// The confirmation shown before a save: the full screen, unless the zoom button says the
// segment is active, in which case the segment's location is named.
std::string SaveConfirmationText(const std::string& zoomButtonCaption,
                                 const std::string& zoomCoords);

class CFileDialogEx
{
public:
    // bOpenFileDialog: choose a file to load (no confirmation) or one to save to.
    CFileDialogEx(Prompts& prompts, bool bOpenFileDialog, std::string defaultExt,
                  std::string fileName, std::vector<FileFilter> filters);

    // IDOK with a chosen path, or IDCANCEL when the confirmation or the dialog was
    // cancelled.
    int DoModal();
    // The chosen file's full path, its name and its extension (without the dot).
    const std::string& GetPathName() const { return m_strPathName; }
    std::string GetFileName() const;
    std::string GetFileExt() const;

    int m_bOpenMode = 1;      // 1 loading, 0 saving
    FileDialogRequest m_ofn;  // title, default extension, proposed name and filters
    std::string m_strMessage; // the confirmation of the last save asked for
    // Read when a save is asked for: the caption of the main window's zoom button and the
    // zoom segment's coordinates.
    std::function<std::string()> m_zoomButtonCaption;
    std::function<std::string()> m_zoomCoords;

private:
    Prompts& m_prompts;
    std::string m_strPathName;
};
