// The dialog's side of the board exchanges: fields, controls, repaints and message boxes.
#include "window/board/DialogBoardEvents.h"

#include "platform/ui/Prompts.h"
#include "window/shell/CQuillonDlg.h"

#include <QProgressBar>

#include <algorithm>

DialogBoardEvents::DialogBoardEvents(CQuillonDlg& dlg, int buttonId)
    : BoardEvents(dlg.GetBoardLink()), m_dlg(dlg), m_command(dlg.GetDlgItemText(buttonId)),
      m_hold(dlg.GetBoardLink().Locks())
{
    std::erase(m_command, '&');
    m_dlg.GetBoardLog().BeginCommand();
}

DialogBoardEvents::~DialogBoardEvents()
{
    m_dlg.ShowLastBoardCommand(m_command, m_result.empty() ? "done" : m_result);
}

void DialogBoardEvents::SetText(BoardText field, const std::string& text)
{
    Field(field) = text;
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
    m_dlg.GetBoardLog().NoteStatus(text);
}

void DialogBoardEvents::Show()
{
    m_dlg.UpdateData(false);
    m_dlg.RedrawWindow();
}

void DialogBoardEvents::Repaint()
{
    m_dlg.RedrawWindow();
}

void DialogBoardEvents::SetProgressRange(int low, int high)
{
    if (m_dlg.m_ctlProgress) m_dlg.m_ctlProgress->setRange(low, high);
}

void DialogBoardEvents::SetProgress(int position)
{
    QProgressBar* bar = m_dlg.m_ctlProgress;
    if (!bar) return;
    // A Qt progress bar ignores a value outside its range; the end of a transfer (19200 in
    // a range that ends at 19199) must still show a full bar.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void DialogBoardEvents::Message(const std::string& text)
{
    Note(text);
    m_dlg.GetPrompts().MessageBox(text);
}

std::string& DialogBoardEvents::Field(BoardText field)
{
    switch (field) {
    case BoardText::Status:
        return m_dlg.m_strStatus;
    case BoardText::RamCrc:
        return m_dlg.m_strRamCrc;
    case BoardText::ClearStatus:
        return m_dlg.m_strClearStatus;
    case BoardText::GlobalUpdateStatus:
        return m_dlg.m_strGlobalUpdateStatus;
    case BoardText::LocalUpdateStatus:
        return m_dlg.m_strLocalUpdateStatus;
    case BoardText::PageStatus:
        return m_dlg.m_strPageStatus;
    case BoardText::VcomStatus:
        return m_dlg.m_strVcomStatus;
    case BoardText::FontStatus:
        return m_dlg.m_strFontStatus;
    case BoardText::PmicValue:
        return m_dlg.m_strPmicValue;
    }
    return m_dlg.m_strStatus;
}
