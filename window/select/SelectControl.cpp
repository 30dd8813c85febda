/*
 * Runs the select tool on the canvas: picking items by click or from the list, dragging and
 * nudging them, deleting, raising, lowering, duplicating and editing them, and copying and
 * pasting. Every change goes through Store, which gives the edited screen to the window's history,
 * merging it with the last edit where EditsMerge allows. Store also records screens with their
 * selections, so that ScreensChanged can bring a selection back after undo or redo. A drag changes
 * nothing until the release: meanwhile Marks shows the selection's boxes shifted by the drag
 * offset, and m_preview holds an item being edited so the canvas can show it before it is stored.
 */
#include "window/select/SelectControl.h"

#include "platform/ui/Prompts.h"
#include "window/edit/ItemEditorDialog.h"
#include "window/items/ItemClipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>

namespace {

// Shift with an arrow key moves the selection this many pixels; a plain arrow moves it one.
constexpr int kFarStep = 10;

// The panel's pixels as a picture other programs take: black and white, one panel pixel a
// pixel.
QImage PictureOf(const PanelFrame& frame)
{
    // Each row of the frame is copied byte for byte, kPanelFrameStride bytes to a scan line, and
    // the result is converted to 32-bit RGB for other programs.
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_Mono);
    // A set bit of the frame is white.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < kPanelHeight; ++y)
        std::memcpy(image.scanLine(y),
                    frame.data() + static_cast<std::size_t>(y) * kPanelFrameStride,
                    kPanelFrameStride);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The screen with its item at index in place of the one it holds.
Screen WithItem(const Screen& screen, std::size_t index, const ScreenItem& item)
{
    Screen changed = screen;
    // An index past the end gives back an unchanged copy of the screen.
    if (index < changed.items.size()) changed.items[index] = ShareItem(item);
    return changed;
}

} // namespace

// Records the item count so that ScreensChanged can tell when items came or went, and shows the
// row of the last index, or -1 when nothing is selected.
void SelectControl::Select(ItemSelection selection)
{
    m_selection = std::move(selection);
    m_itemCount = m_window.NewestScreen().items.size();
    const auto& indices = m_selection.Indices();
    m_window.ShowSelectedRow(indices.empty() ? -1 : static_cast<int>(indices.back()));
}

void SelectControl::Store(const SelectionEdit& edit, ItemEditKind kind)
{
    const ItemEditRecord record{kind, edit.selection};
    // A merged edit replaces the history's newest screen instead of adding one, so a run of edits
    // that EditsMerge joins, such as nudges, undoes in one step.
    const bool merge = m_lastEdit && EditsMerge(*m_lastEdit, record);
    const Screen before = m_window.NewestScreen();
    // Any ScreensChanged call made while the store runs returns at once, so this change keeps the
    // selection and the last edit.
    m_storing = true;
    const bool stored = m_window.StoreEditedScreen(edit.screen, merge);
    m_storing = false;
    // A failed store records nothing: the last edit and the known screens stay as they were.
    if (!stored) return;
    m_lastEdit = record;
    // Undo and redo bring these screens back with their selections.
    constexpr std::size_t kKnownScreens = 200;
    // The screen before an edit is recorded only when the edit starts a history entry. For a
    // merged edit, the previous store already recorded it as its own result.
    if (!merge) m_known.emplace_back(before.items, m_selection);
    m_known.emplace_back(edit.screen.items, edit.selection);
    // Only the newest 200 are kept: at 203 the oldest 3 are dropped.
    if (m_known.size() > kKnownScreens)
        m_known.erase(m_known.begin(), m_known.end() - static_cast<std::ptrdiff_t>(kKnownScreens));
    Select(edit.selection);
    m_window.RedrawWindow();
}

void SelectControl::ScreensChanged()
{
    if (m_storing) return;
    // Something else changed the history: the next nudge is a screen of its own.
    m_lastEdit.reset();
    const Screen newest = m_window.NewestScreen();
    if (m_window.SelectToolChosen()) {
        // The search runs from the newest, so the latest selection recorded for matching items
        // wins.
        for (auto known = m_known.rbegin(); known != m_known.rend(); ++known)
            if (known->first == newest.items) {
                Select(known->second);
                return;
            }
    }
    // A changed item count clears the selection, since its indices may no longer point at the same
    // items.
    if (newest.items.size() != m_itemCount && !m_selection.IsEmpty()) Select(ItemSelection{});
    m_itemCount = newest.items.size();
}

void SelectControl::ToolLeft()
{
    m_dragging = false;
    if (!m_selection.IsEmpty()) Select(ItemSelection{});
}

SelectionMarks SelectControl::Marks() const
{
    if (!m_window.SelectToolChosen() || m_selection.IsEmpty()) return {};
    // While the item editor is open, the marks follow its unsaved item.
    SelectionMarks marks = MarksOf(m_preview ? *m_preview : m_window.NewestScreen(), m_selection);
    if (m_dragging) {
        // Only the marks move during a drag; the screen is unchanged until the release stores the
        // move.
        const auto shift = [this](Rect& r) {
            r = Rect{r.left + m_dragOffset.x, r.top + m_dragOffset.y, r.right + m_dragOffset.x,
                     r.bottom + m_dragOffset.y};
        };
        for (Rect& r : marks.boxes) shift(r);
        for (Rect& r : marks.handles) shift(r);
    }
    return marks;
}

void SelectControl::OnLButtonDown(unsigned nFlags, Point point)
{
    const Screen screen = m_window.NewestScreen();
    const bool shift = (nFlags & MK_SHIFT) != 0;
    // A press on a selected item keeps the selection, so that all of it can be dragged; a
    // release without a move then leaves that item alone selected.
    const int under = ItemAt(screen, point);
    const bool onSelected = under >= 0 && m_selection.Contains(static_cast<std::size_t>(under));
    // A shift press, or a press off the selection, reselects through ClickSelect before the drag
    // check below.
    if (shift || !onSelected) Select(ClickSelect(screen, m_selection, point, shift));
    // A press on a selected item starts a drag of the selection.
    m_dragging = !shift && under >= 0 && m_selection.Contains(static_cast<std::size_t>(under));
    m_dragFrom = point;
    m_dragOffset = Point{0, 0};
    m_window.RedrawWindow();
}

void SelectControl::OnMouseMove(unsigned nFlags, Point point)
{
    if (!m_dragging) return;
    // Without the left button held, the drag cannot go on.
    if (!(nFlags & MK_LBUTTON)) {
        // The button went up where the window did not see it: the drag ends without a move.
        m_dragging = false;
        m_window.RepaintCanvas();
        return;
    }
    const Point offset{point.x - m_dragFrom.x, point.y - m_dragFrom.y};
    // The same offset as last time needs no repaint.
    if (offset.x == m_dragOffset.x && offset.y == m_dragOffset.y) return;
    m_dragOffset = offset;
    m_window.RepaintCanvas();
}

void SelectControl::OnLButtonUp(unsigned /*nFlags*/, Point point)
{
    if (!m_dragging) return;
    m_dragging = false;
    const int dx = point.x - m_dragFrom.x;
    const int dy = point.y - m_dragFrom.y;
    // A release where the press was leaves only the item under the point selected, since
    // ClickSelect is called without shift.
    if (dx == 0 && dy == 0) {
        Select(ClickSelect(m_window.NewestScreen(), m_selection, point, false));
        m_window.RedrawWindow();
        return;
    }
    Store(MoveSelection(m_window.NewestScreen(), m_selection, dx, dy), ItemEditKind::Drag);
}

void SelectControl::OnLButtonDblClk(unsigned /*nFlags*/, Point point)
{
    const Screen screen = m_window.NewestScreen();
    // A double click on empty canvas does nothing.
    if (ItemAt(screen, point) < 0) return;
    m_dragging = false;
    // Starting from an empty selection, only the item under the point ends up selected.
    Select(ClickSelect(screen, ItemSelection{}, point, false));
    m_window.RedrawWindow();
    OnEditItem();
}

bool SelectControl::OnCanvasKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_window.SelectToolChosen()) return false;
    const int step = (modifiers & Qt::ShiftModifier) ? kFarStep : 1;
    switch (key) {
    case Qt::Key_Left:
        MoveBy(-step, 0);
        return true;
    case Qt::Key_Right:
        MoveBy(step, 0);
        return true;
    case Qt::Key_Up:
        MoveBy(0, -step);
        return true;
    case Qt::Key_Down:
        MoveBy(0, step);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With nothing selected Enter commits, as it does with every other tool.
        if ((modifiers & ~Qt::KeypadModifier) || m_selection.IsEmpty()) return false;
        OnEditItem();
        return true;
    default:
        return false;
    }
}

void SelectControl::MoveBy(int dx, int dy)
{
    if (m_selection.IsEmpty()) return;
    Store(MoveSelection(m_window.NewestScreen(), m_selection, dx, dy), ItemEditKind::Nudge);
}

void SelectControl::OnDeleteItems()
{
    if (m_selection.IsEmpty()) return;
    Store(DeleteSelection(m_window.NewestScreen(), m_selection), ItemEditKind::Delete);
}

void SelectControl::OnRaiseItems()
{
    if (m_selection.IsEmpty()) return;
    const Screen screen = m_window.NewestScreen();
    const SelectionEdit edit = RaiseSelection(screen, m_selection);
    // Already on top: no screen that changes nothing.
    if (edit.screen == screen) return;
    Store(edit, ItemEditKind::Raise);
}

void SelectControl::OnLowerItems()
{
    if (m_selection.IsEmpty()) return;
    const Screen screen = m_window.NewestScreen();
    const SelectionEdit edit = LowerSelection(screen, m_selection);
    if (edit.screen == screen) return;
    Store(edit, ItemEditKind::Lower);
}

void SelectControl::OnDuplicateItems()
{
    if (m_selection.IsEmpty()) return;
    Store(DuplicateSelection(m_window.NewestScreen(), m_selection), ItemEditKind::Duplicate);
}

void SelectControl::OnEditCopy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_window.SelectToolChosen() && !m_selection.IsEmpty()) {
        // When ItemsMimeData gives nothing, the canvas is copied as a picture instead.
        if (std::unique_ptr<QMimeData> data =
                ItemsMimeData(SelectedItems(m_window.NewestScreen(), m_selection))) {
            // The clipboard takes ownership of the released data.
            clipboard->setMimeData(data.release());
            m_window.ShowItemsNote(m_selection.Count() == 1
                                       ? "1 item copied"
                                       : std::to_string(m_selection.Count()) + " items copied");
            return;
        }
    }
    clipboard->setImage(PictureOf(m_window.ShownPicture()));
    m_window.ShowItemsNote("Canvas copied as a picture");
}

void SelectControl::OnEditPaste()
{
    const ClipboardContent content = ReadClipboard(QGuiApplication::clipboard()->mimeData());
    switch (content.kind) {
    case ClipboardContent::Kind::Items: {
        // Pasted items are selected, so the select tool is chosen first to show that selection.
        if (!m_window.SelectToolChosen()) m_window.ChooseSelectTool();
        Store(PasteItems(m_window.NewestScreen(), content.items), ItemEditKind::Paste);
        return;
    }
    case ClipboardContent::Kind::Picture: {
        // "Import Picture" reads files: the picture is written to one of the program's own,
        // kept until the next paste.
        m_pasted = std::make_unique<QTemporaryDir>();
        if (!m_pasted->isValid()) {
            m_window.GetPrompts().MessageBox("Could not paste the picture: no room for its file.");
            return;
        }
        const QString path = m_pasted->filePath(QStringLiteral("Pasted picture.png"));
        QFile file(path);
        const auto size = static_cast<qint64>(content.picture.bytes.size());
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(content.picture.bytes.data()), size) != size) {
            m_window.GetPrompts().MessageBox("Could not paste the picture: its file could not be "
                                             "written.");
            return;
        }
        file.close();
        m_window.ImportPictureFile(path.toStdString());
        return;
    }
    case ClipboardContent::Kind::Nothing:
        if (!content.error.empty())
            m_window.GetPrompts().MessageBox("Could not paste the items.\n" + content.error);
        else
            m_window.ShowItemsNote("Nothing to paste: the clipboard holds no items or picture");
        return;
    }
}

void SelectControl::OnEditItem()
{
    if (!m_window.SelectToolChosen() || m_selection.IsEmpty()) return;
    const Screen screen = m_window.NewestScreen();
    // The item edited is the last index in the selection.
    const std::size_t index = m_selection.Indices().back();
    if (index >= screen.items.size()) return;
    const ScreenItem given = *screen.items[index];

    ItemEditorDialog editor(given, m_window.Widget());
    editor.SetSampleValues(m_window.Samples());
    // The lambda holds screen by reference, which works because exec runs the editor modally
    // inside this function. Each change is painted as a preview.
    QObject::connect(&editor, &ItemEditorDialog::itemChanged, &editor,
                     [this, &screen, index](const ScreenItem& item) {
                         m_preview = WithItem(screen, index, item);
                         m_window.RepaintCanvas();
                     });
    editor.exec();
    // The preview is cleared before anything is stored or redrawn, so the canvas goes back to the
    // newest screen.
    m_preview.reset();
    const std::optional<ScreenItem>& chosen = editor.Chosen();
    // A cancelled edit, or one that changed nothing, stores no screen and only redraws.
    if (!chosen || *chosen == given) {
        m_window.RedrawWindow();
        return;
    }
    Store(SelectionEdit{WithItem(screen, index, *chosen), m_selection}, ItemEditKind::Change);
}

void SelectControl::SelectFromList(int index)
{
    const Screen screen = m_window.NewestScreen();
    if (index < 0 || static_cast<std::size_t>(index) >= screen.items.size()) return;
    if (!m_window.SelectToolChosen()) m_window.ChooseSelectTool();
    // Sets the selection directly instead of calling Select, so the list is not asked to show the
    // row it just reported.
    m_selection = ItemSelection({static_cast<std::size_t>(index)});
    m_itemCount = screen.items.size();
    m_window.RedrawWindow();
}
