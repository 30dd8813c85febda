#pragma once
// Barcode and text placement: the mode radio buttons, the text and the coordinates box with
// its up-down buttons, the preview the repaint draws over the stored screen until "Commit"
// stores it, and the placed item dragged on the canvas or moved with the arrow keys.
#include "barcode/Barcode.h"
#include "barcode/Placement.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/ScreenItem.h"
#include "window/barcode/PlacementWindow.h"

#include <Qt>

#include <optional>
#include <string>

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
    void OnChangeEditBarcodeText();
    void OnChangeEditCoords();
    void OnDeltaposSpinCoordsY(int delta);
    void OnDeltaposSpinCoordsX(int delta);
    // While the coordinates box has the keyboard focus its text is the user's: the
    // placement rules move the preview but never rewrite the box under the caret. When the
    // focus leaves (or on Commit) the box shows where the item really is.
    void OnSetFocusEditCoords();
    void OnKillFocusEditCoords();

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
    const std::string& Coords() const { return m_strCoords; }
    // The PDF417 symbol of the last text typed in a barcode or text mode.
    const CBarcode& Barcode() const { return m_barcode; }
    // The symbol of text, as typing it would leave it.
    void TakeSymbolOf(const std::string& text);

    // Bound by the data exchange: the mode radios (kModeTool while a drawing tool is chosen;
    // Text once the window is initialised), the text box and the coordinates box.
    int m_nMode = kModePdf417;
    std::string m_strBarcodeText;
    std::string m_strCoords = "0, 0";
    // The text preview's own position and scratch texts, reset by a Commit in Text mode.
    std::string m_strTextPreviewCoords = "0, 0";
    std::string m_strTextPreviewScratch;

private:
    PlacementWindow& m_window;
    bool m_bTypingCoords = false;  // the coordinates box has the keyboard focus
    bool m_bPlacementDrag = false; // the placed item is being dragged
    Point m_ptPlacementGrip;       // where the drag took it, from its typed corner
    CBarcode m_barcode;
    // The preview item, kept with what it encoded while its mode and text stay.
    std::optional<ScreenItem> m_previewItem;
};
