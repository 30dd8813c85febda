#pragma once
// The application icon (resource 128) at every size it is drawn in.
#include <QIcon>

QIcon LoadAppIcon();
