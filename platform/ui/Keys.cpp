#include "platform/ui/Keys.h"

#include <QKeyEvent>

bool IsCtrlZ(const QKeyEvent& key)
{
    if (key.text() == QStringLiteral("\x1a")) return true;
    return key.key() == Qt::Key_Z && (key.modifiers() & Qt::ControlModifier) &&
           !(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}
