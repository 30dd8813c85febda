// The dialog's side of the board exchanges: fields, controls, repaints and message boxes.
#include "window/board/DialogBoardEvents.h"

#include "board/BoardLog.h"
#include "platform/ui/Prompts.h"

#include <QProgressBar>

#include <algorithm>

DialogBoardEvents::DialogBoardEvents(BoardWindow& window, BoardBoxes& boxes, int buttonId)
    : BoardEvents(window.GetBoardLink()), m_window(window), m_boxes(boxes),
      m_command(window.GetDlgItemText(buttonId)), m_hold(window.GetBoardLink().Locks())
{
    std::erase(m_command, '&');
    m_window.GetBoardLog().BeginCommand();
}

DialogBoardEvents::~DialogBoardEvents()
{
    m_window.ShowLastBoardCommand(m_command, m_result.empty() ? "done" : m_result);
}

void DialogBoardEvents::SetText(BoardText field, const std::string& text)
{
    m_boxes.Text(field) = text;
    Note(text);
}

void DialogBoardEvents::Note(const std::string& text)
{
    // A box cleared: before the command runs, or after it went well (a send that worked
    // leaves its box empty).
    if (text.find_first_not_of(' ') == std::string::npos) {
        m_result.clear();
        return;
    }
    m_result = text;
    m_window.GetBoardLog().NoteStatus(text);
}

void DialogBoardEvents::Show()
{
    m_window.UpdateData(false);
    m_window.RedrawWindow();
}

void DialogBoardEvents::Repaint()
{
    m_window.RedrawWindow();
}

void DialogBoardEvents::SetProgressRange(int low, int high)
{
    if (m_boxes.progress) m_boxes.progress->setRange(low, high);
}

void DialogBoardEvents::SetProgress(int position)
{
    QProgressBar* bar = m_boxes.progress;
    if (!bar) return;
    // A Qt progress bar ignores a value outside its range; the end of a transfer (19200 in
    // a range that ends at 19199) must still show a full bar.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void DialogBoardEvents::Message(const std::string& text)
{
    Note(text);
    m_window.GetPrompts().MessageBox(text);
}
