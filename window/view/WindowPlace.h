#pragma once
// Where a window comes back: the place it was left at, "x, y" in the settings, if a screen
// still shows its top edge; moved in from the screen's edges as far as its size allows.
// A place no screen shows any more (a screen unplugged) is none: the desktop places it.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <string>
#include <string_view>

// screens: each screen's available area. size: the window's size with its frame.
std::optional<QPoint> PlaceOnScreen(QPoint saved, QSize size, const QList<QRect>& screens);

std::string PlaceSettingText(QPoint place);
std::optional<QPoint> PlaceFromSettingText(std::string_view text);
