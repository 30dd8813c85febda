/*
 * Answers the Select tool's hit tests and makes its edits on a screen's item list, whose order is
 * drawing order with the last item on top. Each edit copies the given screen into a SelectionEdit,
 * rewrites that copy's items and returns it with the selection that follows; the screen passed in
 * is only read. Places and boxes come from MeasureItem, and Valid drops selected indices the
 * screen no longer has before they index the list.
 */
#include "screen/ItemSelection.h"

#include "panel/PanelFormats.h"
#include "screen/RenderScreen.h"

#include <algorithm>

namespace {

// The shift, in pixels each way, of a duplicate or a repeated paste.
constexpr int kCopyStep = 10;

// The selection's indices that still name an item of the screen.
std::vector<std::size_t> Valid(const Screen& screen, const ItemSelection& selection)
{
    // The selection is sorted and duplicate-free, so the result is too; indices left from a longer
    // screen are dropped.
    std::vector<std::size_t> out;
    for (const std::size_t i : selection.Indices())
        if (i < screen.items.size()) out.push_back(i);
    return out;
}

ItemRef MovedBy(const ItemRef& item, int dx, int dy)
{
    const ItemReport report = MeasureItem(*item);
    ScreenItem moved = *item;
    // An item that is drawn moves from where it is shown: one stored at (0, 0) but shown at (5,
    // 5), moved by (1, 0), gets at (6, 5).
    const Point from = report.Drawn() ? report.placed : item->at;
    moved.at = Point{from.x + dx, from.y + dy};
    return ShareItem(std::move(moved));
}

int AxisOffset(int low, int high, int limit)
{
    // With limit 320, a box 10..300 gets +10 (310 fits); 300..315 gets -10 (325 passes the edge,
    // 290 stays on); 5..315 gets 0; a box already past the edge gets +10.
    if (high + kCopyStep <= limit || high > limit) return kCopyStep;
    return low - kCopyStep >= 0 ? -kCopyStep : 0;
}

} // namespace

ItemSelection::ItemSelection(std::vector<std::size_t> indices) : m_indices(std::move(indices))
{
    // Sorted order lets Contains binary-search and gives Indices its bottom-first order.
    std::sort(m_indices.begin(), m_indices.end());
    m_indices.erase(std::unique(m_indices.begin(), m_indices.end()), m_indices.end());
}

bool ItemSelection::Contains(std::size_t index) const
{
    return std::binary_search(m_indices.begin(), m_indices.end(), index);
}

int ItemAt(const Screen& screen, Point point)
{
    // From the last item, drawn on top, downward, so overlapping items yield the topmost; i-- > 0
    // steps an unsigned index down to 0 without wrapping.
    for (std::size_t i = screen.items.size(); i-- > 0;) {
        const ItemReport report = MeasureItem(*screen.items[i]);
        if (report.Drawn() && report.box.Contains(point.x, point.y)) return static_cast<int>(i);
    }
    return -1;
}

std::vector<ItemRef> SelectedItems(const Screen& screen, const ItemSelection& selection)
{
    std::vector<ItemRef> items;
    for (const std::size_t i : Valid(screen, selection)) items.push_back(screen.items[i]);
    return items;
}

ItemSelection ClickSelect(const Screen& screen, const ItemSelection& selection, Point point,
                          bool shift)
{
    const int hit = ItemAt(screen, point);
    if (!shift) return hit < 0 ? ItemSelection{} : ItemSelection{{static_cast<std::size_t>(hit)}};
    std::vector<std::size_t> indices = Valid(screen, selection);
    if (hit < 0) return ItemSelection{indices};
    const auto found = std::find(indices.begin(), indices.end(), static_cast<std::size_t>(hit));
    if (found != indices.end())
        indices.erase(found);
    else
        indices.push_back(static_cast<std::size_t>(hit));
    return ItemSelection{indices};
}

SelectionEdit MoveSelection(const Screen& screen, const ItemSelection& selection, int dx, int dy)
{
    SelectionEdit edit{screen, ItemSelection{Valid(screen, selection)}};
    if (dx == 0 && dy == 0) return edit;
    for (const std::size_t i : edit.selection.Indices())
        edit.screen.items[i] = MovedBy(screen.items[i], dx, dy);
    return edit;
}

SelectionEdit DeleteSelection(const Screen& screen, const ItemSelection& selection)
{
    SelectionEdit edit{screen, {}};
    edit.screen.items.clear();
    for (std::size_t i = 0; i < screen.items.size(); ++i)
        if (!selection.Contains(i)) edit.screen.items.push_back(screen.items[i]);
    return edit;
}

SelectionEdit RaiseSelection(const Screen& screen, const ItemSelection& selection)
{
    SelectionEdit edit{screen, {}};
    std::vector<ItemRef>& items = edit.screen.items;
    // chosen moves with each swapped item, so the rebuilt indices name the selected items in their
    // new places.
    std::vector<bool> chosen(items.size(), false);
    for (const std::size_t i : Valid(screen, selection)) chosen[i] = true;
    // From the top down, so that a selected item moves over the unselected one above it and a
    // run of selected items moves as one.
    for (std::size_t i = items.size(); i-- > 1;) {
        // With A, B, C and A, B chosen: at i = 2 B swaps above C (A, C, B), at i = 1 A swaps above
        // C (C, A, B); a chosen item at the top never swaps.
        if (!chosen[i] && chosen[i - 1]) {
            std::swap(items[i], items[i - 1]);
            chosen[i] = true;
            chosen[i - 1] = false;
        }
    }
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i]) indices.push_back(i);
    edit.selection = ItemSelection{indices};
    return edit;
}

SelectionEdit LowerSelection(const Screen& screen, const ItemSelection& selection)
{
    SelectionEdit edit{screen, {}};
    std::vector<ItemRef>& items = edit.screen.items;
    std::vector<bool> chosen(items.size(), false);
    for (const std::size_t i : Valid(screen, selection)) chosen[i] = true;
    // The bottom-up mirror of RaiseSelection: with A, B, C and B, C chosen the result is B, C, A.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (!chosen[i] && chosen[i + 1]) {
            std::swap(items[i], items[i + 1]);
            chosen[i] = true;
            chosen[i + 1] = false;
        }
    }
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i]) indices.push_back(i);
    edit.selection = ItemSelection{indices};
    return edit;
}

Point CopyOffset(const Rect& box)
{
    // An empty box has no edges to keep on the panel: plain +10 each way.
    if (box.IsEmpty()) return Point{kCopyStep, kCopyStep};
    return Point{AxisOffset(box.left, box.right, kPanelWidth),
                 AxisOffset(box.top, box.bottom, kPanelHeight)};
}

SelectionEdit DuplicateSelection(const Screen& screen, const ItemSelection& selection)
{
    SelectionEdit edit{screen, {}};
    std::vector<std::size_t> copies;
    for (const std::size_t i : Valid(screen, selection)) {
        const ItemReport report = MeasureItem(*screen.items[i]);
        const Point offset = CopyOffset(report.box);
        // Copies are appended above every item, so each copy's index is the list's size before its
        // push.
        copies.push_back(edit.screen.items.size());
        edit.screen.items.push_back(MovedBy(screen.items[i], offset.x, offset.y));
    }
    edit.selection = ItemSelection{copies};
    return edit;
}

SelectionEdit PasteItems(const Screen& screen, const std::vector<ItemRef>& items)
{
    const auto shifted = [](const ItemRef& item, int step) {
        ScreenItem moved = *item;
        moved.at = Point{item->at.x + step * kCopyStep, item->at.y + step * kCopyStep};
        return moved;
    };
    const auto held = [&](const ScreenItem& item) {
        return std::any_of(screen.items.begin(), screen.items.end(),
                           [&](const ItemRef& on) { return *on == item; });
    };
    // A bound that no run of pastes reaches in practice keeps a crafted screen from holding
    // the loop.
    constexpr int kMostSteps = 1000;
    int step = 0;
    // Finds the smallest step at which not every item, shifted step times 10 pixels, already sits
    // identically on the screen: pasting twice what was copied from it gives step 1, then 2.
    while (!items.empty() && step < kMostSteps &&
           std::all_of(items.begin(), items.end(),
                       [&](const ItemRef& item) { return held(shifted(item, step)); }))
        ++step;
    SelectionEdit edit{screen, {}};
    std::vector<std::size_t> pasted;
    for (const ItemRef& item : items) {
        pasted.push_back(edit.screen.items.size());
        // An empty list adds nothing and leaves nothing selected; at step 0 the clipboard's own
        // items go in.
        edit.screen.items.push_back(step == 0 ? item : ShareItem(shifted(item, step)));
    }
    edit.selection = ItemSelection{pasted};
    return edit;
}

SelectionMarks MarksOf(const Screen& screen, const ItemSelection& selection)
{
    SelectionMarks marks;
    constexpr int half = kHandleSize / 2;
    for (const std::size_t i : Valid(screen, selection)) {
        const ItemReport report = MeasureItem(*screen.items[i]);
        if (!report.Drawn() || report.box.IsEmpty()) continue;
        const Rect& box = report.box;
        marks.boxes.push_back(box);
        // The last pixel of the box, not one past it, carries the right and bottom handles.
        const int xs[3] = {box.left, box.left + (box.Width() - 1) / 2, box.right - 1};
        const int ys[3] = {box.top, box.top + (box.Height() - 1) / 2, box.bottom - 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1) continue;
                marks.handles.push_back(Rect{xs[col] - half, ys[row] - half,
                                             xs[col] - half + kHandleSize,
                                             ys[row] - half + kHandleSize});
            }
    }
    return marks;
}

bool EditsMerge(const ItemEditRecord& earlier, const ItemEditRecord& later)
{
    // An empty selection never merges.
    return earlier.kind == ItemEditKind::Nudge && later.kind == ItemEditKind::Nudge &&
           !later.items.IsEmpty() && earlier.items == later.items;
}
