#pragma once
// What the Select tool works on: a set of a screen's items, and the edits made to them. Every
// edit takes a screen and a selection and gives the new screen and the new selection, so that
// the window stores the result as a screen of the history and undo brings back the one before.
//
// Items are found by the boxes the composition measures (MeasureItem): what a click lands on
// is what the panel shows there, a symbol where its placement rules put it.
#include "platform/raster/RasterGeometry.h"
#include "screen/Screen.h"

#include <cstddef>
#include <vector>

class ItemSelection
{
public:
    ItemSelection() = default;
    // The items at these indices (kept sorted, each once).
    explicit ItemSelection(std::vector<std::size_t> indices);

    bool IsEmpty() const { return m_indices.empty(); }
    std::size_t Count() const { return m_indices.size(); }
    bool Contains(std::size_t index) const;
    // The indices in the screen's order, bottom first.
    const std::vector<std::size_t>& Indices() const { return m_indices; }

    friend bool operator==(const ItemSelection&, const ItemSelection&) = default;

private:
    std::vector<std::size_t> m_indices;
};

// The topmost item whose box holds the panel point; -1 when none does.
int ItemAt(const Screen& screen, Point point);

// The selected items, bottom first (what Copy puts on the clipboard).
std::vector<ItemRef> SelectedItems(const Screen& screen, const ItemSelection& selection);

// A click with the Select tool: the item under the point alone, or nothing when the click
// lands on no item. With Shift the item under the point is added, or taken out when it was
// selected, and a click on nothing keeps the selection.
ItemSelection ClickSelect(const Screen& screen, const ItemSelection& selection, Point point,
                          bool shift);

// A screen and its selection after an edit.
struct SelectionEdit
{
    Screen screen;
    ItemSelection selection;
};

// The selected items moved by (dx, dy) (a drag, or the arrow keys: 1 pixel, 10 with Shift).
// A symbol moves from where it is shown, so that a nudge of a symbol its placement rules hold
// on the panel is seen at once.
SelectionEdit MoveSelection(const Screen& screen, const ItemSelection& selection, int dx, int dy);
// The selected items taken off the screen; nothing is selected then.
SelectionEdit DeleteSelection(const Screen& screen, const ItemSelection& selection);
// Each selected item one step up (drawn after the next item above it that is not selected) or
// down; an item already at the top (bottom) stays.
SelectionEdit RaiseSelection(const Screen& screen, const ItemSelection& selection);
SelectionEdit LowerSelection(const Screen& screen, const ItemSelection& selection);
// Copies of the selected items drawn over everything, 10 pixels right and down of them (left
// or up where that would take a copy that fits on the panel off it); the copies are selected.
SelectionEdit DuplicateSelection(const Screen& screen, const ItemSelection& selection);

// Items from the clipboard drawn over everything and selected: where they were, unless the
// screen already holds the same items there (they were copied from it), then 10 pixels right
// and down, and on until the spot is free, as a run of pastes fans out.
SelectionEdit PasteItems(const Screen& screen, const std::vector<ItemRef>& items);

// The offset a copy of an item covering box is placed at: +10 each way, -10 on an axis where
// +10 would push a box that is on the panel over its edge.
Point CopyOffset(const Rect& box);

// What the canvas paints for a selection: each selected item's box, and the handle squares
// at its corners and the middles of its sides.
struct SelectionMarks
{
    std::vector<Rect> boxes;
    std::vector<Rect> handles;
};
constexpr int kHandleSize = 5;
SelectionMarks MarksOf(const Screen& screen, const ItemSelection& selection);

// What one stored change did, so that a run of arrow-key nudges of the same items is kept as
// one screen of the history: the window replaces the newest screen (History::RollBack, then
// Store) instead of storing another when the change merges with the one stored last.
enum class ItemEditKind
{
    Nudge, // the arrow keys
    Drag,  // a drag of the pointer, press to release
    Delete,
    Raise,
    Lower,
    Duplicate,
    Paste,
    Change, // the item's editor
};
struct ItemEditRecord
{
    ItemEditKind kind = ItemEditKind::Change;
    ItemSelection items; // what it changed, in the screen it made
};
// True when later, stored right after earlier (nothing stored, undone or redone between), is
// one more nudge of the same items.
bool EditsMerge(const ItemEditRecord& earlier, const ItemEditRecord& later);
