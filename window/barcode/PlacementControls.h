#pragma once
// Barcode and text placement: the mode radio buttons, the text and the coordinates box with
// its up-down buttons, the preview the repaint draws over the stored screen until "Commit"
// stores it, and the placed item dragged on the canvas or moved with the arrow keys.
#include "barcode/Barcode.h"
#include "barcode/Placement.h"
#include "barcode/symbols/Symbology.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/ScreenItem.h"
#include "window/barcode/PlacementWindow.h"
#include "window/barcode/SymbolOptionsDialog.h"
#include "window/text/TextFormatWidget.h"

#include <QPointer>
#include <Qt>

#include <map>
#include <optional>
#include <string>

class DataMarker;

// What stands for a line break where the text box shows several lines on one: " ↵ ".
constexpr const char* kShownLineBreak = " \xE2\x86\xB5 ";

class PlacementControls
{
public:
    explicit PlacementControls(PlacementWindow& window) : m_window(window) {}
    PlacementControls(const PlacementControls&) = delete;
    PlacementControls& operator=(const PlacementControls&) = delete;

    void OnClickedRadioPdf417();
    void OnClickedRadioQrcode();
    void OnClickedRadioItof();
    void OnClickedRadioText();
    void OnClickedRadioImages();
    // Symbol mode: a symbol of the symbology chosen in the list, with the options kept for it.
    void OnClickedRadioSymbol();
    void OnSelchangeComboSymbology();
    void OnChangeEditBarcodeText();
    void OnChangeEditCoords();
    void OnDeltaposSpinCoordsY(int delta);
    void OnDeltaposSpinCoordsX(int delta);
    // While the coordinates box has the keyboard focus its text is the user's: the
    // placement rules move the preview but never rewrite the box under the caret. When the
    // focus leaves (or on Commit) the box shows where the item really is.
    void OnSetFocusEditCoords();
    void OnKillFocusEditCoords();
    // "Font...", shown in Text mode alone: the font and the setting of the lines of the text
    // being placed. The preview follows the dialog as it changes; Cancel and Esc put it back,
    // OK keeps the format for the texts placed from then on, while the window lives.
    void OnClickedButtonTextFont();
    // Shift+Enter in the text box in Text mode: the text on several lines. OK makes them the
    // mode's text, the box showing them on one line joined by kShownLineBreak; typing in the
    // box again replaces them by what is typed. Cancel changes nothing.
    void EditTextLines();
    // "Options..." in Symbol mode: the options of the chosen symbology. The preview follows
    // the dialog as it changes; Cancel and Esc put it back, OK keeps the options for the
    // symbols of that symbology placed from then on, while the window lives.
    void OnClickedButtonSymbolOptions();
    // Once the window's controls are made: the symbology list filled, and the mark the text
    // box carries in Symbol mode.
    void SetUpControls();
    // The "Font..." button shows in Text mode only; the symbology list, "Options..." and the
    // check digits in Symbol mode only, where the text box is marked as data is typed.
    void ShowModeButtons();
    // Commit in Symbol mode of data the symbology cannot take (or cannot take yet): the rule
    // in a message box, and true: nothing is to be stored.
    bool RefuseCommit();

    // The preview of the mode's text as an item (PDF417, QR Code, Interleaved 2 of 5, text);
    // none when the mode has nothing to show.
    std::optional<ScreenItem> PreviewItem();
    // The placement rules moved the preview from where it was typed: the coordinates box
    // says where it is (never under the caret, unless on Commit).
    void ShowPlacedCoords(Point typed, Point placed);
    // The box the placed item (a barcode, the text, a loaded document, picture or bitmap)
    // covers where it is drawn in the current mode, on the canvas or partly beyond it;
    // nothing when none is drawn.
    std::optional<Rect> PlacedItemArea();
    // Dragging the placed item: a press on it takes it (true), moves carry it, the release
    // leaves it placed, not committed.
    bool BeginPlacementDrag(Point point);
    void MovePlacementDrag(Point point);
    void EndPlacementDrag();
    bool Dragging() const { return m_bPlacementDrag; }
    // Moves the placed item by (dx, dy) pixels, the coordinates box following.
    void MovePlacedItem(long long dx, long long dy);
    // Keys on the canvas: the arrows move the placed item by one pixel (ten with Shift),
    // Enter commits it; true when the key was used.
    bool OnCanvasKey(int key, Qt::KeyboardModifiers modifiers);

    int Mode() const { return m_nMode; }
    const std::string& Text() const { return m_strBarcodeText; }
    // Text mode's text: the several lines set in the editor while the box still shows them,
    // else the box's text.
    const std::string& TextOfMode() const;
    // Text mode's font and the setting of its lines (the built-in font by default).
    const TextFormat& TextModeFormat() const { return m_textFormat; }
    // What "Font..." OK and the multi-line editor's OK leave: the font of the texts placed
    // from then on, and the text (several lines when it holds a '\n'), shown in the box.
    void SetTextModeFormat(const TextFormat& format);
    void SetTextOfMode(const std::string& lines);
    // What "Send Text to Target for Update" sends: the board draws one line in its own font,
    // so several lines go joined by spaces.
    std::string TextToSend() const;
    // What the status strip adds when the text sent is not what the preview shows: a font
    // other than the built-in one, several lines. Empty when they are alike.
    std::string SendTextNote() const;
    const std::string& Coords() const { return m_strCoords; }
    // The PDF417 symbol of the last text typed in a barcode or text mode.
    const CBarcode& Barcode() const { return m_barcode; }
    // The symbol of text, as typing it would leave it.
    void TakeSymbolOf(const std::string& text);
    // Symbol mode's symbology, and the options and text font kept for a symbology (its
    // defaults until "Options..." is left with OK); the description's data is empty.
    Symbology SymbolModeSymbology() const { return m_symbology; }
    SymbolChoice SymbolChoiceFor(Symbology symbology) const;

    // Bound by the data exchange: the mode radios (kModeTool while a drawing tool is chosen;
    // Text once the window is initialised), the text box and the coordinates box.
    int m_nMode = kModePdf417;
    std::string m_strBarcodeText;
    std::string m_strCoords = "0, 0";
    // The text preview's own position and scratch texts, reset by a Commit in Text mode.
    std::string m_strTextPreviewCoords = "0, 0";
    std::string m_strTextPreviewScratch;

private:
    bool HoldsLines() const { return m_textLines && m_strBarcodeText == m_shownLines; }
    // The window the dialogs open over.
    QWidget* DialogParent() const;
    // Symbol mode's item of the text box's data, as the options dialog shows it while open.
    SymbolItem SymbolOfMode() const;
    // Where Symbol mode starts a symbol: where the mode of its kind starts it.
    std::string SymbolStartCoords() const;

    PlacementWindow& m_window;
    TextFormat m_textFormat;                 // kept by "Font..." OK
    std::optional<TextFormat> m_trialFormat; // while "Font..." is open
    Symbology m_symbology = Symbology::Code128;
    std::map<Symbology, SymbolChoice> m_symbolChoices; // kept by "Options..." OK
    std::optional<SymbolChoice> m_trialSymbol;         // while "Options..." is open
    QPointer<DataMarker> m_marker;                     // the text box's, in Symbol mode
    std::optional<std::string> m_textLines;            // the editor's lines, '\n' between them
    std::string m_shownLines;                          // the box's text that stands for them
    bool m_bTypingCoords = false;                      // the coordinates box has the keyboard focus
    bool m_bPlacementDrag = false;                     // the placed item is being dragged
    Point m_ptPlacementGrip; // where the drag took it, from its typed corner
    CBarcode m_barcode;
    // The preview item, kept with what it encoded while its mode and text stay.
    std::optional<ScreenItem> m_previewItem;
};
