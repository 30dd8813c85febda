#pragma once
// The Select tool: the items of the newest screen chosen with the mouse (a click, Shift+click,
// a row of the Items window), and what is done to them: dragged or moved with the arrows,
// removed, raised and lowered, copied, pasted, duplicated and edited in the item's editor.
// Every change is a new screen of the history; a run of arrow-key nudges of the same items is
// one screen. The selection is painted on the window only, never into a screen.
#include "platform/raster/RasterGeometry.h"
#include "platform/ui/MouseInput.h"
#include "screen/ItemSelection.h"
#include "screen/Screen.h"
#include "window/select/SelectWindow.h"

#include <QTemporaryDir>
#include <Qt>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class SelectControl : public MouseHandlers
{
public:
    explicit SelectControl(SelectWindow& window) : m_window(window) {}
    SelectControl(const SelectControl&) = delete;
    SelectControl& operator=(const SelectControl&) = delete;

    // The canvas mouse while the Select tool is chosen, in panel pixels.
    void OnLButtonDown(unsigned nFlags, Point point) override;
    void OnMouseMove(unsigned nFlags, Point point) override;
    void OnLButtonUp(unsigned nFlags, Point point) override;
    void OnLButtonDblClk(unsigned nFlags, Point point) override;
    // The canvas keys while the Select tool is chosen: the arrows (Shift: ten pixels) and
    // Enter; false for other keys, and for every key while another tool or mode is chosen.
    bool OnCanvasKey(int key, Qt::KeyboardModifiers modifiers);

    // The commands on the selection (keys, menus). Copy with nothing selected copies the
    // canvas as a picture; Paste places items as items and takes a picture through Import
    // Picture.
    void OnEditCopy();
    void OnEditPaste();
    void OnDuplicateItems();
    void OnDeleteItems();
    void OnRaiseItems();
    void OnLowerItems();
    // The topmost selected item in its editor: its preview on the canvas while the editor is
    // open, a new screen on OK.
    void OnEditItem();

    // The Items window's row of an item chosen: the Select tool with that item selected.
    void SelectFromList(int index);
    // The history changed (a store, a roll back, a redo). A screen the tool's own changes
    // went from or to (an undo or redo of them) comes back with the selection it had then;
    // on another screen the selection is kept while the screen holds as many items as before,
    // and dropped when not.
    void ScreensChanged();
    // Another tool or a placement mode was chosen: nothing is selected any more.
    void ToolLeft();

    const ItemSelection& Selection() const { return m_selection; }
    // The boxes and handles to paint over the window: none unless the Select tool is chosen;
    // while a drag is under way they follow the pointer.
    SelectionMarks Marks() const;
    // The screen the editor shows while it is open, in place of the newest one.
    const std::optional<Screen>& PreviewScreen() const { return m_preview; }

private:
    // Stores the edit's screen and takes its selection; a nudge that follows a nudge of the
    // same items takes the place of the screen stored last.
    void Store(const SelectionEdit& edit, ItemEditKind kind);
    void Select(ItemSelection selection);
    void MoveBy(int dx, int dy);

    SelectWindow& m_window;
    ItemSelection m_selection;
    std::size_t m_itemCount = 0; // items of the screen the selection was made on
    // The change stored last, while nothing else has changed the history since.
    std::optional<ItemEditRecord> m_lastEdit;
    bool m_storing = false;
    // A drag of the selection: where the button went down, and the offset of the pointer.
    bool m_dragging = false;
    Point m_dragFrom;
    Point m_dragOffset;
    std::optional<Screen> m_preview;
    // The selections of the screens the tool's changes went from and to, newest last, each
    // screen known by its items (shared, so that an undo gives back the very same ones).
    std::vector<std::pair<std::vector<ItemRef>, ItemSelection>> m_known;
    // The picture last pasted, as a file "Import Picture" reads.
    std::unique_ptr<QTemporaryDir> m_pasted;
};
