// Barcode and text placement: the mode radio buttons, the text and the coordinates, and the
// previews the repaint draws over the committed screen until "Commit" stores them.
#include "window/barcode/PlacementControls.h"

#include "barcode/GlyphText.h"
#include "barcode/Placement.h"
#include "barcode/PlacementLayers.h"
#include "barcode/QrPreview.h"
#include "panel/PanelFormats.h"
#include "platform/files/FileNames.h"
#include "platform/text/Coords.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "screen/ItemSymbols.h"
#include "screen/RenderScreen.h"
#include "window/barcode/DataMark.h"
#include "window/barcode/SymbologyList.h"
#include "window/text/MultiLineTextDialog.h"
#include "window/text/TextFontDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

#include <utility>

namespace {

// A text this long takes a while to encode: the window is brought up to date first.
constexpr std::size_t kLongBarcodeText = 300;

// The lines on one line, each break shown by mark.
std::string JoinLines(const std::string& lines, const std::string& mark)
{
    std::string joined;
    for (char c : lines) {
        if (c == '\n')
            joined += mark;
        else
            joined += c;
    }
    return joined;
}

} // namespace

void PlacementControls::ShowPlacedCoords(Point typed, Point placed)
{
    if (placed == typed) return;
    // Where the rules put a symbol at the options being tried is not where the user put it:
    // Cancel gives back the position it had.
    if (m_trialSymbol) return;
    // Never under the caret: a half-typed position is the user's until the focus leaves the
    // box or the item is committed.
    if (m_bTypingCoords && !m_window.CommitRepaint()) return;
    m_strCoords = FormatCoords(placed);
    // Only that box is written, since the others may hold typing not read yet; and the change
    // is the program's own, not an edit to answer.
    if (QWidget* box = m_window.GetDlgItem(IDC_EDIT_COORDS)) {
        const QSignalBlocker quiet(box);
        m_window.SetDlgItemText(IDC_EDIT_COORDS, m_strCoords);
    }
}

void PlacementControls::OnClickedRadioPdf417()
{
    m_nMode = kModePdf417;
    m_window.UpdateData(true);
    m_strCoords = DefaultCoords(kModePdf417);
    m_window.RedrawWindow();
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_window.RedrawWindow();
}

void PlacementControls::OnClickedRadioQrcode()
{
    m_window.UpdateData(true);
    m_strCoords = DefaultCoords(kModeQrCode);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_window.RedrawWindow();
}

void PlacementControls::OnClickedRadioItof()
{
    m_window.UpdateData(true);
    m_strCoords = DefaultCoords(kModeItf);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_window.RedrawWindow();
}

void PlacementControls::OnClickedRadioText()
{
    m_window.UpdateData(true);
    m_window.RedrawWindow();
    m_strCoords = DefaultCoords(kModeText);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_window.RefreshWindow();
}

void PlacementControls::OnClickedRadioImages()
{
    // The placed image keeps its position.
    m_window.UpdateData(true);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_window.RedrawWindow();
}

void PlacementControls::OnClickedRadioSymbol()
{
    m_window.UpdateData(true);
    m_strCoords = SymbolStartCoords();
    m_window.UpdateData(false);
    m_window.RedrawWindow();
}

void PlacementControls::OnSelchangeComboSymbology()
{
    const auto* list = qobject_cast<QComboBox*>(m_window.GetDlgItem(IDC_COMBO_SYMBOLOGY));
    if (!list) return;
    m_symbology = ChosenSymbology(list);
    if (m_nMode != kModeSymbol) return;
    // Another symbology is another kind of symbol: it starts where its kind starts.
    m_window.UpdateData(true);
    m_strCoords = SymbolStartCoords();
    if (m_marker) m_marker->SetSymbol(SymbolChoiceFor(m_symbology).spec);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
}

void PlacementControls::OnChangeEditBarcodeText()
{
    m_window.UpdateData(true);
    // Typing over the lines the box stood for makes the box's text the mode's again.
    if (m_textLines && m_strBarcodeText != m_shownLines) m_textLines.reset();
    if (IsTypedMode(m_nMode)) {
        // The PDF417 symbol follows the text in all four typed modes, so that it is ready
        // when PDF417 is chosen; an emptied text keeps the last symbol, which is not drawn.
        if (!m_strBarcodeText.empty()) {
            if (m_strBarcodeText.size() > kLongBarcodeText &&
                m_strBarcodeText.size() != m_barcode.m_strText.size())
                m_window.RefreshWindow();
            CBarcode figure(m_strBarcodeText);
            m_barcode.TakeSymbol(figure);
            m_window.RefreshWindow();
        }
        m_window.RedrawWindow();
        m_window.RefreshWindow();
    }
    if (m_nMode == kModeText) {
        m_window.UpdateData(true);
        m_window.RefreshWindow();
        m_window.UpdateData(false);
        m_window.RefreshWindow();
    }
}

void PlacementControls::OnChangeEditCoords()
{
    m_window.UpdateData(true);
    m_window.RedrawWindow();
}

void PlacementControls::OnSetFocusEditCoords()
{
    m_bTypingCoords = true;
}

void PlacementControls::OnKillFocusEditCoords()
{
    m_bTypingCoords = false;
    // Only this box is read: the others may hold typing that is not to be judged now.
    m_strCoords = m_window.GetDlgItemText(IDC_EDIT_COORDS);
    m_window.RedrawWindow();
}

void PlacementControls::OnDeltaposSpinCoordsY(int delta)
{
    // An arrow moves the item: the box shows where it went, focus or not.
    const bool typing = std::exchange(m_bTypingCoords, false);
    m_strCoords = StepCoords(m_strCoords, 0, delta);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_bTypingCoords = typing;
}

void PlacementControls::OnDeltaposSpinCoordsX(int delta)
{
    const bool typing = std::exchange(m_bTypingCoords, false);
    // The horizontal buttons count the other way round.
    m_strCoords = StepCoords(m_strCoords, -static_cast<long long>(delta), 0);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    m_bTypingCoords = typing;
}

std::optional<ScreenItem> PlacementControls::PreviewItem()
{
    if (!IsTypedMode(m_nMode) || m_strBarcodeText.empty()) return std::nullopt;
    // The item is kept while its mode and text stay, and with it what it encoded.
    ItemKind kind;
    switch (m_nMode) {
    case kModePdf417:
        // The symbol of the text last typed in a typed mode; a text the encoder refused leaves
        // no symbol: nothing to show, nothing to store.
        if (!m_barcode.HasMatrix()) return std::nullopt;
        kind = Pdf417Item{m_barcode.m_strText, {}};
        break;
    case kModeQrCode:
        kind = QrItem{m_strBarcodeText, {}};
        break;
    case kModeItf:
        kind = ItfItem{m_strBarcodeText, {}};
        break;
    case kModeSymbol:
        kind = SymbolOfMode();
        break;
    default: {
        TextItem text(TextOfMode());
        // A '\n' pasted into the one-line box is a byte like any other; the editor's lines
        // are lines.
        text.oneLine = !HoldsLines() && m_strBarcodeText.find('\n') != std::string::npos;
        const TextFormat& format = m_trialFormat ? *m_trialFormat : m_textFormat;
        text.font = format.font;
        text.options = format.options;
        kind = std::move(text);
        break;
    }
    }
    if (!m_previewItem || !(m_previewItem->kind == kind))
        m_previewItem = ScreenItem{{0, 0}, Blend::Ink, std::move(kind), false};
    // A text the library cannot encode (more than version 40 holds), anything but digits for
    // Interleaved 2 of 5: nothing to show, nothing to store.
    if (const auto* qr = std::get_if<QrItem>(&m_previewItem->kind); qr && QrOf(*qr)->modules <= 0)
        return std::nullopt;
    if (const auto* itf = std::get_if<ItfItem>(&m_previewItem->kind); itf && !ItfOf(*itf)->valid)
        return std::nullopt;
    // Data the symbology cannot take (or not yet) at its options.
    if (const auto* symbol = std::get_if<SymbolItem>(&m_previewItem->kind);
        symbol && !SymbolOf(*symbol)->Ok())
        return std::nullopt;
    m_previewItem->at = ParseCoords(m_strCoords);
    return m_previewItem;
}

std::optional<Rect> PlacementControls::PlacedItemArea()
{
    const Point typed = ParseCoords(m_strCoords);
    Rect area;
    switch (m_nMode) {
    case kModePdf417: {
        if (m_strBarcodeText.empty() || !m_barcode.HasMatrix()) return std::nullopt;
        const Pdf417Symbol& symbol = m_barcode.m_symbol;
        area = ItemArea(PlacePdf417(typed, symbol.m_nRows), Pdf417DrawnWidth(symbol.m_nBitColumns),
                        static_cast<long long>(kPdf417RowHeight) * symbol.m_nRows);
        break;
    }
    case kModeQrCode: {
        const std::optional<ScreenItem> preview = PreviewItem();
        if (!preview) return std::nullopt;
        const int modules = QrOf(std::get<QrItem>(preview->kind))->modules;
        const long long side = static_cast<long long>(kQrModuleSize) * modules;
        area = ItemArea(PlaceQr(typed, modules), side, side);
        break;
    }
    case kModeItf: {
        if (!PreviewItem()) return std::nullopt;
        area = ItemArea(PlaceItf(typed), kItfDrawnWidth, kItfHeight);
        break;
    }
    case kModeSymbol: {
        const std::optional<ScreenItem> preview = PreviewItem();
        if (!preview) return std::nullopt;
        const ItemReport report = MeasureItem(*preview);
        if (!report.Drawn()) return std::nullopt;
        area = report.box;
        break;
    }
    case kModeText: {
        const std::optional<ScreenItem> preview = PreviewItem();
        if (!preview) return std::nullopt;
        const auto& text = std::get<TextItem>(preview->kind);
        if (text.IsPreviewText()) {
            area = GlyphTextInkArea(m_strBarcodeText, typed);
        } else {
            const ItemReport report = MeasureItem(*preview);
            if (!report.Drawn()) return std::nullopt;
            area = report.box;
        }
        break;
    }
    case kModeImages:
        if (m_window.SegmentLoaded() == 1) {
            area = ItemArea(typed, m_window.LoadedWidth(), m_window.LoadedHeight());
        } else if (m_window.BitmapLoaded() == 1 &&
                   EndsWithIgnoringCase(m_window.ImagePath(), ".bmp")) {
            if (const Bitmap* file = m_window.LoadBitmapFile())
                area = ItemArea(typed, file->Width(), file->Height());
        }
        break;
    default:
        return std::nullopt;
    }
    if (area.IsEmpty()) return std::nullopt;
    return area;
}

bool PlacementControls::BeginPlacementDrag(Point point)
{
    const std::optional<Rect> area = PlacedItemArea();
    // Only what shows on the canvas can be taken.
    if (!area ||
        !Intersect(*area, Rect{0, 0, kPanelWidth, kPanelHeight}).Contains(point.x, point.y))
        return false;
    // The item keeps its grip: the point stays where it took the item as it is drawn.
    m_bPlacementDrag = true;
    m_ptPlacementGrip = {point.x - area->left, point.y - area->top};
    return true;
}

void PlacementControls::MovePlacementDrag(Point point)
{
    // The corner under the grip, as if typed: the placement rules keep it on the canvas.
    const Point typed = ParseCoords(m_strCoords);
    const long long dx = static_cast<long long>(point.x) - m_ptPlacementGrip.x - typed.x;
    const long long dy = static_cast<long long>(point.y) - m_ptPlacementGrip.y - typed.y;
    if (dx == 0 && dy == 0) return;
    MovePlacedItem(dx, dy);
}

void PlacementControls::EndPlacementDrag()
{
    // Left where it is, not committed.
    m_bPlacementDrag = false;
}

void PlacementControls::MovePlacedItem(long long dx, long long dy)
{
    // As an arrow button moves it: the box shows where it went, focus or not; the placement
    // rules keep it on the canvas as they do for typed coordinates.
    const bool typing = std::exchange(m_bTypingCoords, false);
    m_strCoords = StepCoords(m_strCoords, dx, dy);
    if (QWidget* box = m_window.GetDlgItem(IDC_EDIT_COORDS)) {
        const QSignalBlocker quiet(box);
        m_window.SetDlgItemText(IDC_EDIT_COORDS, m_strCoords);
    }
    m_window.RepaintCanvas();
    m_bTypingCoords = typing;
}

bool PlacementControls::OnCanvasKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_window.CommitPlacedItem();
        return true;
    }
    long long dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    if (!PlacedItemArea()) return true; // nothing placed: the arrows do nothing here
    const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    MovePlacedItem(dx * step, dy * step);
    return true;
}

void PlacementControls::TakeSymbolOf(const std::string& text)
{
    CBarcode figure(text);
    m_barcode.TakeSymbol(figure);
}

const std::string& PlacementControls::TextOfMode() const
{
    return HoldsLines() ? *m_textLines : m_strBarcodeText;
}

std::string PlacementControls::TextToSend() const
{
    return HoldsLines() ? JoinLines(*m_textLines, " ") : m_strBarcodeText;
}

std::string PlacementControls::SendTextNote() const
{
    if (m_nMode != kModeText) return {};
    std::string note;
    if (!m_textFormat.font.IsBuiltIn())
        note = "the board draws it in its own font, not in " + FontChoiceText(m_textFormat.font);
    if (HoldsLines()) {
        if (!note.empty()) note += "; ";
        note += "several lines sent as one";
    }
    return note;
}

QWidget* PlacementControls::DialogParent() const
{
    QWidget* box = m_window.GetDlgItem(IDC_EDIT_BARCODE_TEXT);
    return box ? box->window() : nullptr;
}

SymbolChoice PlacementControls::SymbolChoiceFor(Symbology symbology) const
{
    const auto kept = m_symbolChoices.find(symbology);
    if (kept != m_symbolChoices.end()) return kept->second;
    return {MakeSymbolDescription(symbology, {}), FontChoice::BuiltIn()};
}

SymbolItem PlacementControls::SymbolOfMode() const
{
    const SymbolChoice choice = m_trialSymbol ? *m_trialSymbol : SymbolChoiceFor(m_symbology);
    SymbolItem item;
    item.spec = choice.spec;
    item.spec.data = m_strBarcodeText;
    item.textFont = choice.textFont;
    return item;
}

std::string PlacementControls::SymbolStartCoords() const
{
    switch (m_symbology) {
    case Symbology::Pdf417:
        return DefaultCoords(kModePdf417);
    case Symbology::Itf:
        return DefaultCoords(kModeItf);
    default:
        return DefaultCoords(kModeQrCode);
    }
}

void PlacementControls::SetUpControls()
{
    if (auto* list = qobject_cast<QComboBox*>(m_window.GetDlgItem(IDC_COMBO_SYMBOLOGY))) {
        const QSignalBlocker quiet(list);
        ShowSymbologies(list, m_symbology);
    }
    auto* box = qobject_cast<QLineEdit*>(m_window.GetDlgItem(IDC_EDIT_BARCODE_TEXT));
    if (!box || m_marker) return;
    m_marker =
        new DataMarker(box, qobject_cast<QLabel*>(m_window.GetDlgItem(IDC_STATIC_CHECK_DIGITS)));
    m_marker->SetActive(m_nMode == kModeSymbol);
    m_marker->SetSymbol(SymbolChoiceFor(m_symbology).spec);
}

void PlacementControls::ShowModeButtons()
{
    if (QWidget* font = m_window.GetDlgItem(IDC_BUTTON_TEXT_FONT))
        font->setVisible(m_nMode == kModeText);
    const bool symbol = m_nMode == kModeSymbol;
    for (const int id : {IDC_COMBO_SYMBOLOGY, IDC_BUTTON_SYMBOL_OPTIONS, IDC_STATIC_CHECK_DIGITS})
        if (QWidget* control = m_window.GetDlgItem(id)) control->setVisible(symbol);
    if (m_marker) m_marker->SetActive(symbol);
}

bool PlacementControls::RefuseCommit()
{
    if (m_nMode != kModeSymbol || m_strBarcodeText.empty()) return false;
    const std::shared_ptr<const SymbolResult> result = SymbolOf(SymbolOfMode());
    if (result->Ok()) return false;
    m_window.GetPrompts().MessageBox(result->message + ".");
    return true;
}

void PlacementControls::OnClickedButtonSymbolOptions()
{
    m_window.UpdateData(true);
    const SymbolItem shown = SymbolOfMode();
    SymbolOptionsDialog dialog(shown.spec, shown.textFont, DialogParent());
    // The canvas shows the symbol as the dialog sets it, while it is open.
    QObject::connect(&dialog, &SymbolOptionsDialog::optionsChanged,
                     [this](const SymbolDescription& spec, const FontChoice& textFont) {
                         m_trialSymbol = SymbolChoice{spec, textFont};
                         m_window.RepaintCanvas();
                     });
    dialog.exec();
    m_trialSymbol.reset();
    if (std::optional<SymbolChoice> chosen = dialog.Chosen()) {
        chosen->spec.data.clear();
        m_symbolChoices[m_symbology] = *chosen;
        // The options may change what the data can be (a trial encoding at the options).
        if (m_marker) m_marker->SetSymbol(chosen->spec);
    }
    m_window.RedrawWindow();
}

void PlacementControls::OnClickedButtonTextFont()
{
    m_window.UpdateData(true);
    TextFontDialog dialog(m_textFormat, TextOfMode(), DialogParent());
    // The canvas shows the text as the dialog sets it, while it is open.
    QObject::connect(&dialog, &TextFontDialog::formatChanged, [this](const TextFormat& format) {
        m_trialFormat = format;
        m_window.RepaintCanvas();
    });
    dialog.exec();
    m_trialFormat.reset();
    if (const std::optional<TextFormat> chosen = dialog.Chosen()) SetTextModeFormat(*chosen);
    m_window.RedrawWindow();
}

void PlacementControls::SetTextModeFormat(const TextFormat& format)
{
    m_textFormat = format;
}

void PlacementControls::EditTextLines()
{
    if (m_nMode != kModeText) return;
    m_window.UpdateData(true);
    MultiLineTextDialog dialog(TextOfMode(), DialogParent());
    dialog.exec();
    const std::optional<std::string> chosen = dialog.Chosen();
    if (!chosen) return;
    SetTextOfMode(*chosen);
    m_window.RedrawWindow();
}

void PlacementControls::SetTextOfMode(const std::string& lines)
{
    if (lines.find('\n') != std::string::npos) {
        m_textLines = lines;
        m_shownLines = JoinLines(lines, kShownLineBreak);
        m_strBarcodeText = m_shownLines;
    } else {
        m_textLines.reset();
        m_strBarcodeText = lines;
    }
    // The box shows it without answering as to typing; the PDF417 symbol follows the box as
    // it follows typing.
    if (QWidget* box = m_window.GetDlgItem(IDC_EDIT_BARCODE_TEXT)) {
        const QSignalBlocker quiet(box);
        m_window.SetDlgItemText(IDC_EDIT_BARCODE_TEXT, m_strBarcodeText);
    }
    if (!m_strBarcodeText.empty()) TakeSymbolOf(m_strBarcodeText);
}
