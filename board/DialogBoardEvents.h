#pragma once
// The main window as a board exchange sees it. The texts an exchange sets are the dialog's
// fields; "show" writes the fields to the controls and repaints the window at once, controls
// included, and so does a plain repaint: the exchange blocks the window, so this is the only
// way the user sees the old result go, the status change and the progress bar move. Message
// boxes are the window's own prompts.
#include "board/BoardEvents.h"

#include <string>

class CQuillonDlg;

class DialogBoardEvents : public BoardEvents
{
public:
    enum class Controls
    {
        // The controls are read into the fields just before the exchange sets its first
        // text, so that showing the fields keeps what the user has typed meanwhile.
        ReadBeforeFirstText,
        // The handler has read them already.
        AlreadyRead,
    };

    explicit DialogBoardEvents(CQuillonDlg& dlg, Controls controls = Controls::ReadBeforeFirstText);

    void SetText(BoardText field, const std::string& text) override;
    void Show() override;
    void Repaint() override;
    void SetProgressRange(int low, int high) override;
    // A position beyond the range shows the bar at that end.
    void SetProgress(int position) override;
    void Message(const std::string& text) override;

private:
    std::string& Field(BoardText field);

    CQuillonDlg& m_dlg;
    bool m_bReadPending;
};
