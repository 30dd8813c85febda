#pragma once
// A one-line edit box that also reports when it has taken the focus, after its own focus
// handling (which may select the text) is done, so a listener can place the caret.
// A read-only box shows a text too long for it from its start, and the whole text as its
// tooltip: a status box must not show "...quest failed".
#include <QLineEdit>

class EditBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditBox(QWidget* parent = nullptr);

signals:
    void focusGained();
    void focusLost();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
