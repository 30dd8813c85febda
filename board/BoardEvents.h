#pragma once
// What a board exchange tells the window while it runs, and the board it runs on. The window
// implements it on the main dialog: SetText writes the dialog field behind a status box, Show
// writes the fields to the controls and repaints at once (the exchange blocks the window, so
// this is the only way the user sees progress), Repaint repaints without touching the
// controls. The front end makes the events of a command with the link object of the board the
// command is for (LinkContext.h): every exchange handed these events opens that link.
#include "platform/link/LinkContext.h"

#include <string>

// The dialog text fields that board exchanges write.
enum class BoardText
{
    Status,             // m_strStatus, beside "Ping Target" (shared by many commands)
    RamCrc,             // m_strRamCrc
    ClearStatus,        // m_strClearStatus
    GlobalUpdateStatus, // m_strGlobalUpdateStatus
    LocalUpdateStatus,  // m_strLocalUpdateStatus
    PageStatus,         // m_strPageStatus
    VcomStatus,         // m_strVcomStatus
    FontStatus,         // m_strFontStatus
    PmicValue,          // m_strPmicValue
};

class BoardEvents
{
public:
    explicit BoardEvents(LinkContext& link) : m_link(link) {}
    virtual ~BoardEvents() = default;
    BoardEvents(const BoardEvents&) = delete;
    BoardEvents& operator=(const BoardEvents&) = delete;

    // The link object of the board the command talks to.
    LinkContext& Link() const { return m_link; }

    virtual void SetText(BoardText field, const std::string& text) = 0;
    virtual void Show() = 0;
    virtual void Repaint() = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgress(int position) = 0;
    // A message box with an OK button; returns when the user has closed it.
    virtual void Message(const std::string& text) = 0;
    // Another program holds the board: the command sends nothing and shows kBoardBusyText
    // in the box it writes its result to.
    virtual void Busy(BoardText box);

private:
    LinkContext& m_link;
};

constexpr const char* kBoardBusyText = "Board busy";
