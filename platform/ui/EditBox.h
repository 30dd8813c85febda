#pragma once
// A one-line edit box that also reports when it has taken the focus, after its own focus
// handling (which may select the text) is done, so a listener can place the caret.
#include <QLineEdit>

class EditBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditBox(QWidget* parent = nullptr);

signals:
    void focusGained();

protected:
    void focusInEvent(QFocusEvent* event) override;
};
