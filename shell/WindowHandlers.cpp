// The main window's own handlers: the About item, closing, Enter and Esc, the PMIC value
// box taking the focus, and the notifications the window leaves alone.
#include "shell/CQuillonDlg.h"

#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "shell/CAboutDlg.h"

#include <QLineEdit>

#include <string>

void CQuillonDlg::OnSysCommand(unsigned nID, std::uint32_t /*lParam*/)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

QIcon CQuillonDlg::OnQueryDragIcon() const
{
    return m_hIcon;
}

void CQuillonDlg::OnClose()
{
    if (!MayClose()) return;
    m_pendingFigures.clear();
    EndDialog(0);
}

void CQuillonDlg::OnOK() {}

void CQuillonDlg::OnCancel()
{
    if (!MayClose()) return;
    EndDialog(IDCANCEL);
}

bool CQuillonDlg::MayClose()
{
    // The screen history lives only as long as the window: screens stored since the last
    // save would be lost without a word.
    if (m_nUnsavedScreens <= 0) return true;
    QuestionRequest question;
    question.caption = "Quillon";
    question.text = m_nUnsavedScreens == 1 ? "Close Quillon? 1 screen has not been saved."
                                           : "Close Quillon? " + std::to_string(m_nUnsavedScreens) +
                                                 " screens have not been saved.";
    question.buttons = {"&Yes", "&No"};
    question.defaultButton = 1;
    question.cancelButton = 1;
    return GetPrompts().AskQuestion(question) == 0;
}

void CQuillonDlg::OnSetFocusEditPmicValue()
{
    // Only this box is written: writing every field would throw away what the user has
    // typed into the other boxes and not yet had read.
    m_strPmicValue = "0x       ";
    SetDlgItemText(IDC_EDIT_PMIC_VALUE, m_strPmicValue);
    UpdateWindow();
    m_strPmicValue = "0x";
    SetDlgItemText(IDC_EDIT_PMIC_VALUE, m_strPmicValue);
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_EDIT_PMIC_VALUE))) {
        edit->deselect();
        edit->setCursorPosition(static_cast<int>(m_strPmicValue.size()));
    }
    UpdateWindow();
}

void CQuillonDlg::OnChangeEditVcomStatus() {}
void CQuillonDlg::OnChangeEditPmicValue() {}
void CQuillonDlg::OnUpdateEditVcom() {}
void CQuillonDlg::OnClickedRadioPage1() {}

void CQuillonDlg::ClientMouse(const MouseInput& input)
{
    DispatchMouse(input, *this);
}
