#pragma once
// The About box: the icon, the program's name and version, and OK.
#include "platform/ui/DialogBuilder.h"

#include <QDialog>

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    const DialogControls& Controls() const { return m_controls; }

private:
    DialogControls m_controls;
};
