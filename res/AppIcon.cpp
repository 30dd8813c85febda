#include "res/AppIcon.h"

#include <QtGlobal>

QIcon LoadAppIcon()
{
    // The resources live in a static library: make sure they are registered.
    Q_INIT_RESOURCE(quillon);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillon-%1.png").arg(size), QSize(size, size));
    return icon;
}
