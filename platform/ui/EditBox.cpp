#include "platform/ui/EditBox.h"

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    // A file dropped on the window is for the window, not text for the box.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!isReadOnly()) return;
        setCursorPosition(0);
        const bool blank = text.trimmed().isEmpty();
        setToolTip(blank ? QString() : text);
    });
}

void EditBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focusGained();
}

void EditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}
