#include "platform/ui/EditBox.h"

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    // A file dropped on the window is for the window, not text for the box.
    setAcceptDrops(false);
}

void EditBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focusGained();
}
