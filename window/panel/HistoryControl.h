#pragma once
// The screen history of the window: storing a screen (the canvas with the items waiting over
// it), "Commit" of the preview, the text or the placed image, rolling back one screen
// ("RollBack", Ctrl+Z), bringing it back (Ctrl+Y), and the screen count.
#include "screen/History.h"
#include "screen/ScreenItem.h"
#include "window/panel/HistoryWindow.h"

#include <vector>

class HistoryControl
{
public:
    explicit HistoryControl(HistoryWindow& window) : m_window(window) {}
    HistoryControl(const HistoryControl&) = delete;
    HistoryControl& operator=(const HistoryControl&) = delete;

    void OnClickedButtonCommit();
    void OnClickedButtonRollBack();
    void OnEditUndo();
    // Ctrl+Y and Ctrl+Shift+Z: the screen rolled back last comes back, until a new screen is
    // stored.
    void OnEditRedo();
    void CommitPreview();
    void CommitText();
    void CommitImage();
    // Stores a new screen: the canvas with the waiting items and then extra drawn over it.
    // Nothing is stored before the window is made, during a repaint or while it is
    // minimised; false then.
    bool StoreScreen(const std::vector<ScreenItem>& extra = {});
    // Stores the window's placed image or bitmap file as Commit in "Images" mode does.
    void StoreImage();
    // Stores a figure drawn with a tool over the canvas.
    void StoreFigure(const ScreenItem& figure);
    // Stores a screen made by editing the newest one's items, in place of the newest screen
    // when replaceNewest (a run of nudges is one screen); false when no screen can be stored now.
    bool StoreEditedScreen(const Screen& screen, bool replaceNewest);
    void PushScreen(StoredScreen entry);
    // The screen count (static 1103) follows the history's count; no other control is written.
    void ShowScreenCount();
    // A screen the user made: counted as not saved yet.
    void RecordScreen(StoredScreen entry);

    int Count() const { return m_history.Count(); }
    // Screens stored since the history was last saved or replaced; closing asks while any.
    int UnsavedScreens() const { return m_nUnsavedScreens; }

    // The stored screens (each with its items and its pixels), the count shown in static 1103
    // (bound by the data exchange), the screens not saved, the screens stored since the
    // window opened, and whether the repaint under way is a Commit's (the placed
    // coordinates are written even under the caret).
    History m_history;
    unsigned m_nScreensShown = 0;
    int m_nUnsavedScreens = 0;
    unsigned m_nScreensPushed = 0;
    bool m_bCommitRepaint = false;

private:
    HistoryWindow& m_window;
};
