// Tooltips of the board boxes whose reading the window does not show by itself.
#include "shell/CQuillonDlg.h"

#include "res/ResourceIds.h"

#include <QWidget>

void CQuillonDlg::AddBoardControlTips()
{
    const std::pair<int, const char*> tips[] = {
        {IDC_EDIT_PMIC_REG, "PMIC register number, in hexadecimal (for example 0A)"},
    };
    for (const auto& [id, text] : tips)
        if (QWidget* control = GetDlgItem(id)) control->setToolTip(QString::fromUtf8(text));
}
