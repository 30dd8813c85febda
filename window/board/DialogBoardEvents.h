#pragma once
// The main window as a board exchange sees it. The texts an exchange sets are the fields of
// the board boxes; "show" writes the fields to the controls and repaints the window at once,
// controls included, and so does a plain repaint: the exchange blocks the window, so this is the
// only way the user sees the old result go, the status change and the progress bar move. Message
// boxes are the window's own prompts.
#include "board/BoardEvents.h"
#include "platform/link/DeviceLock.h"
#include "window/board/BoardBoxes.h"
#include "window/board/BoardWindow.h"

#include <string>

class DialogBoardEvents : public BoardEvents
{
public:
    // The handler reads the controls into the fields before the exchange starts: a value
    // that fails its check raises a message box, and none may appear while the link is open
    // (it would hold a transfer half-way). The events never read the controls.
    // One command, started by the button with this id: its status texts go to the board log
    // as well, and when it ends the status strip shows the button's caption as it was at the
    // start, the command's last status text and the time. The board is held for the whole
    // command (all its exchanges); one another program holds is not waited for: the
    // command shows "Board busy" in its status box and sends nothing.
    DialogBoardEvents(BoardWindow& window, BoardBoxes& boxes, int buttonId);
    ~DialogBoardEvents() override;
    DialogBoardEvents(const DialogBoardEvents&) = delete;
    DialogBoardEvents& operator=(const DialogBoardEvents&) = delete;

    void SetText(BoardText field, const std::string& text) override;
    void Show() override;
    void Repaint() override;
    void SetProgressRange(int low, int high) override;
    // A position beyond the range shows the bar at that end.
    void SetProgress(int position) override;
    void Message(const std::string& text) override;

private:
    void Note(const std::string& text);

    BoardWindow& m_window;
    BoardBoxes& m_boxes;
    std::string m_command; // the button's caption when the command began
    std::string m_result;  // the last status text shown
    DeviceLockScope m_hold;
};
