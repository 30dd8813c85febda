/*
 * Gives each placement mode its start position and clamps typed positions so a symbol stays on the
 * canvas. PlacePdf417 and PlaceQr turn a symbol's size into pixels and hand it to
 * PlacePdf417Height or PlaceBox. ItemArea gives the box the symbol then covers.
 */
#include "barcode/Placement.h"

#include <algorithm>
#include <climits>

namespace {

// The bottom row and right column the rules keep a symbol within.
constexpr long long kBottomLimit = 238;
constexpr long long kRightLimit = 319;

} // namespace

// Returns string literals, so the pointers stay valid for the whole run.
const char* DefaultCoords(int mode)
{
    switch (mode) {
    case kModePdf417:
        return "24, 190";
    case kModeQrCode:
        return "118, 190";
    case kModeItf:
        return "118, 175";
    case kModeText:
        return "0, 0";
    default:
        return nullptr;
    }
}

// The sums below are taken wider than int: the coordinates are typed and may lie anywhere
// in its range.

Point PlacePdf417(Point at, int rows)
{
    // Six rows, for example, make 48 pixels.
    return PlacePdf417Height(at, static_cast<long long>(kPdf417RowHeight) * rows);
}

Point PlacePdf417Height(Point at, long long height)
{
    // Traces: y = -300 becomes -260, and y = -270 stays. With height 48, y = 200 would end at 248,
    // so it becomes 190.
    if (at.y < -280)
        at.y = -260;
    else if (at.y > -260 && at.y + height > kBottomLimit)
        at.y = static_cast<int>(std::max<long long>(INT_MIN, kBottomLimit - height));
    return at;
}

Point PlaceQr(Point at, int modules)
{
    // Twenty-one modules, for example, give an 84-pixel square.
    const long long size = static_cast<long long>(kQrModuleSize) * modules;
    return PlaceBox(at, size, size);
}

Point PlaceBox(Point at, long long width, long long height)
{
    // Lower bounds apply first and upper bounds last. A box 400 wide therefore ends at x = -81,
    // left of the canvas.
    if (at.x < 0) at.x = 0;
    if (at.y < 0) at.y = 0;
    if (at.x + width > kRightLimit)
        at.x = static_cast<int>(std::max<long long>(INT_MIN, kRightLimit - width));
    if (at.y + height > kBottomLimit)
        at.y = static_cast<int>(std::max<long long>(INT_MIN, kBottomLimit - height));
    return at;
}

Point PlaceItf(Point at)
{
    if (at.x < 0) at.x = 0;
    if (at.y < 1) at.y = 1;
    // The fixed 299 and 218 are the limits minus the 20-pixel box.
    if (static_cast<long long>(at.x) + kItfPlacementBox > kRightLimit) at.x = 299;
    if (static_cast<long long>(at.y) + kItfPlacementBox > kBottomLimit) at.y = 218;
    return at;
}

Rect ItemArea(Point at, long long width, long long height)
{
    if (width <= 0 || height <= 0) return {};
    const auto end = [](int from, long long size) {
        // Saturates at INT_MAX instead of wrapping.
        return static_cast<int>(std::min<long long>(INT_MAX, from + size));
    };
    return Rect{at.x, at.y, end(at.x, width), end(at.y, height)};
}
