// The replace-or-combine question's buttons. Kept beside the file flows that ask it; built
// into the window layer because it is a dialog of its own.
#include "window/panel/ReplaceOrCombine.h"

#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"

#include <QPushButton>

ReplaceOrCombine::ReplaceOrCombine(QWidget* parent) : QDialog(parent)
{
    m_controls = BuildDialog(*FindDialogTemplate(IDD_REPLACE_OR_COMBINE), this);
    const auto connectButton = [this](int id, void (ReplaceOrCombine::*handler)()) {
        if (auto* button = qobject_cast<QPushButton*>(m_controls.Find(id)))
            connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    connectButton(IDC_BUTTON_REPLACE, &ReplaceOrCombine::OnClickedButtonReplace);
    connectButton(IDC_BUTTON_COMBINE, &ReplaceOrCombine::OnClickedButtonCombine);
    connectButton(IDCANCEL, &ReplaceOrCombine::OnCancel);
}

int ReplaceOrCombine::DoModal()
{
    m_nChoice = kCancel;
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void ReplaceOrCombine::OnClickedButtonReplace()
{
    m_nChoice = kReplace;
    accept();
}

void ReplaceOrCombine::OnClickedButtonCombine()
{
    m_nChoice = kCombine;
    accept();
}

void ReplaceOrCombine::OnCancel()
{
    m_nChoice = kCancel;
    QDialog::reject();
}

void ReplaceOrCombine::reject()
{
    OnCancel();
}
