/*
 * Recognises undo and redo keystrokes in a QKeyEvent, requiring Ctrl with none of Shift, Alt or
 * Meta, except that one redo form requires Shift as well.
 */
#include "platform/ui/Keys.h"

#include <QKeyEvent>

namespace {

bool WithCtrlOnly(const QKeyEvent& key, Qt::KeyboardModifiers alsoHeld = {})
{
    // Only these four modifiers count, so flags such as the keypad one do not prevent a match.
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
    return held == (Qt::ControlModifier | alsoHeld);
}

} // namespace

bool IsCtrlZ(const QKeyEvent& key)
{
    if (key.modifiers() & Qt::ShiftModifier) return false;
    // Shift was already ruled out, so the control-character form counts as undo whatever key code
    // comes with it.
    if (key.text() == QStringLiteral("\x1a")) return true;
    return key.key() == Qt::Key_Z && WithCtrlOnly(key);
}

bool IsRedoKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Y && WithCtrlOnly(key)) ||
           (key.key() == Qt::Key_Z && WithCtrlOnly(key, Qt::ShiftModifier));
}
