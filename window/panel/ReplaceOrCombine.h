#pragma once
// The question asked before a large document is loaded: does it replace what the screen
// shows, or is it combined with it? Built from dialog 105.
#include "platform/ui/DialogBuilder.h"

#include <QDialog>

class ReplaceOrCombine : public QDialog
{
public:
    enum Choice
    {
        kReplace = 1,
        kCombine = 2,
        kCancel = 3
    };

    explicit ReplaceOrCombine(QWidget* parent = nullptr);

    // Shows the question until it is answered; IDOK for Replace and Combine, IDCANCEL for
    // Cancel, Esc and the close box. The answer is in m_nChoice.
    int DoModal();

    void OnClickedButtonReplace();
    void OnClickedButtonCombine();
    void OnCancel();
    // Esc and the close box.
    void reject() override;

    const DialogControls& Controls() const { return m_controls; }

    int m_nChoice = kCancel;

private:
    DialogControls m_controls;
};
