#pragma once
// The window's board log: every exchange with the board since the window opened (the window's
// link object taps into it), and its window (F2 and the window menu), made when first asked
// for.
#include "board/BoardLog.h"

class BoardLogWindow;
class Prompts;
class QWidget;

// What the board log needs of the main window: the log window's parent and the prompts of
// its "Save As...".
class BoardLogOwner
{
public:
    virtual ~BoardLogOwner() = default;
    virtual QWidget* Widget() = 0;
    virtual Prompts& GetPrompts() const = 0;
};

class BoardLogControl
{
public:
    explicit BoardLogControl(BoardLogOwner& owner);
    ~BoardLogControl();
    BoardLogControl(const BoardLogControl&) = delete;
    BoardLogControl& operator=(const BoardLogControl&) = delete;

    BoardLog& Log() { return m_log; }
    // Shows the log window, raised and active.
    void OnBoardLog();
    BoardLogWindow* Window() const { return m_window; }

private:
    BoardLogOwner& m_owner;
    BoardLog m_log;
    BoardLogWindow* m_window = nullptr;
};
