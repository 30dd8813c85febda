/*
 * Builds the About box from its dialog template, gives it the program's icon, and makes its OK
 * button accept the dialog.
 */
#include "window/shell/CAboutDlg.h"

#include "res/AppIcon.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"

#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    m_controls = BuildDialog(*FindDialogTemplate(IDD_ABOUTBOX), this);
    setWindowIcon(LoadAppIcon());
    // When no control has the OK id, or that control is not a push button, the cast gives null and
    // nothing is connected.
    if (auto* ok = qobject_cast<QPushButton*>(m_controls.Find(IDOK)))
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
