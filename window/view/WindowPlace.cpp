#include "window/view/WindowPlace.h"

#include <algorithm>
#include <charconv>

namespace {

// The part of a window the user takes it by: its top edge, as far as a title bar goes.
constexpr int kGripHeight = 24;
constexpr int kGripWidth = 120;

} // namespace

std::optional<QPoint> PlaceOnScreen(QPoint saved, QSize size, const QList<QRect>& screens)
{
    const QRect grip(saved, QSize(std::min(size.width(), kGripWidth), kGripHeight));
    for (const QRect& screen : screens) {
        if (!screen.intersects(grip)) continue;
        // Whole on the screen where it fits; never above or left of it.
        const int x =
            std::max(screen.left(), std::min(saved.x(), screen.right() + 1 - size.width()));
        const int y =
            std::max(screen.top(), std::min(saved.y(), screen.bottom() + 1 - size.height()));
        return QPoint(x, y);
    }
    return std::nullopt;
}

std::string PlaceSettingText(QPoint place)
{
    return std::to_string(place.x()) + ", " + std::to_string(place.y());
}

std::optional<QPoint> PlaceFromSettingText(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto number = [](std::string_view part) -> std::optional<int> {
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || part.empty())
            return std::nullopt;
        return value;
    };
    const auto x = number(text.substr(0, comma));
    const auto y = number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}
