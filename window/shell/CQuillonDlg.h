#pragma once
// The main window: a modal dialog whose client area shows the 320 x 240 canvas at its
// origin with the controls to the right of it and below it. The dialog is the window's wiring:
// it owns the canvas, its repaint and one controller a room (window/<room>/), implements
// each room's narrow view of the window (forwarding in one line what belongs to another
// room) and routes the controls' commands to the rooms.
#include "barcode/Barcode.h"
#include "barcode/GlyphRecord.h"
#include "barcode/Placement.h"
#include "barcode/QrPreview.h"
#include "board/BoardExchanges.h"
#include "board/BoardLog.h"
#include "drawing/DocumentPlacement.h"
#include "drawing/Figure.h"
#include "drawing/ToolShapes.h"
#include "panel/BitmapFile.h"
#include "panel/EinkBitMap.h"
#include "panel/PanelFormats.h"
#include "platform/clock/Clock.h"
#include "platform/link/LinkContext.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/DeviceContext.h"
#include "platform/raster/Pen.h"
#include "platform/raster/RasterGeometry.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/MouseInput.h"
#include "platform/ui/ToolTipCtrl.h"
#include "screen/History.h"
#include "screen/ScreenItem.h"
#include "segments/ZoomSegment.h"
#include "window/barcode/PlacementControls.h"
#include "window/barcode/PlacementWindow.h"
#include "window/board/BoardBoxes.h"
#include "window/board/BoardLogControl.h"
#include "window/board/BoardWindow.h"
#include "window/board/DisplayButtons.h"
#include "window/board/FontIconButtons.h"
#include "window/board/PowerButtons.h"
#include "window/drawing/CanvasTools.h"
#include "window/drawing/ToolsWindow.h"
#include "window/items/ItemsControl.h"
#include "window/panel/HistoryControl.h"
#include "window/panel/HistoryWindow.h"
#include "window/panel/ImageFileControl.h"
#include "window/panel/ImageFileWindow.h"
#include "window/picture/PictureImportControl.h"
#include "window/picture/PictureWindow.h"
#include "window/segments/ZoomControls.h"
#include "window/segments/ZoomRoomWindow.h"
#include "window/select/SelectControl.h"
#include "window/select/SelectWindow.h"
#include "window/view/CanvasScale.h"

#include <QDialog>
#include <QIcon>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BitmapButton;
class CDataExchange;
class CZoomDlg;
class Prompts;
class QAction;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class SettingsStore;
class CanvasWidget;
class StatusStrip;
class BoardLogWindow;

// Notification codes of the controls' commands.
constexpr int BN_CLICKED = 0;
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;
constexpr int CBN_SELCHANGE = 0x0500;

// The canvas: the top-left 320 x 240 pixels of the client area.
constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 240;

// Where the tool-button pictures live (base name + "U", "D", "F", "X" + ".pbm") and their
// size.
constexpr const char* kToolPictureDirectory = ":/tools";
constexpr int kToolPictureSize = 23;

// What the dialog works with, handed in so that tests can put their own in place.
struct DialogServices
{
    Prompts* prompts = nullptr;        // message boxes and file dialogs (required)
    SettingsStore* settings = nullptr; // the per-user settings (required)
    LinkOpener link;                   // set: every board command opens this device
    Clock* clock = nullptr;            // set: every wait of the board link runs on it
};

class CQuillonDlg : public QDialog,
                    public MouseInputSink,
                    public ToolsWindow,
                    public PlacementWindow,
                    public ZoomRoomWindow,
                    public BoardWindow,
                    public BoardLogOwner,
                    public ItemsOwner,
                    public HistoryWindow,
                    public ImageFileWindow,
                    public PictureWindow,
                    public SelectWindow
{
    Q_OBJECT
public:
    explicit CQuillonDlg(const DialogServices& services, QWidget* parent = nullptr);
    ~CQuillonDlg() override;
    CQuillonDlg(const CQuillonDlg&) = delete;
    CQuillonDlg& operator=(const CQuillonDlg&) = delete;

    // ---- The window ----------------------------------------------------------------

    // Builds the controls from dialog 102 and initialises the window (OnInitDialog); runs
    // once, DoModal runs it when it has not run yet.
    void Create();
    bool IsCreated() const { return m_bCreated; }
    // Shows the window and runs it until it is closed or cancelled; returns IDOK,
    // IDCANCEL or the code OnClose ends it with.
    int DoModal();
    void EndDialog(int result);

    // Reads the controls into the fields (true) or writes the fields to the controls
    // (false). Reading stops at the first value that fails its check (message box, focus
    // on the control) and returns false.
    bool UpdateData(bool bSaveAndValidate = true) override;
    virtual void DoDataExchange(CDataExchange& dx);

    // Marks the canvas for a repaint: it runs at the next UpdateWindow, or once the window
    // is idle again.
    void Invalidate(bool bErase = true) override;
    // Runs a pending repaint now (OnPaint) and shows it. A repaint asked for while one is
    // running is left pending and runs when the window is idle.
    void UpdateWindow() override;
    // The tool, the status strip and the controls shown as they are now.
    void ShowPainted();
    // Invalidate and UpdateWindow.
    void RedrawWindow() override;
    // The repaint, shown on the canvas alone (and the coordinates box): for a drag, where the
    // rest of the window does not change.
    void RepaintCanvas() override;
    // Controls to fields, fields to controls, repaint at once.
    void RefreshWindow() override;

    // The control of an id (null for none), its text, and the caption.
    QWidget* GetDlgItem(int id) const override;
    std::string GetDlgItemText(int id) const override;
    void SetDlgItemText(int id, const std::string& text) override;
    void CheckRadioButton(int firstId, int lastId, int checkId) override;
    void SetWindowText(const std::string& caption);
    // The caption: "Zelmont E-Ink Demo " and the name of the file last chosen, dropped or
    // loaded (none after "Erase entire screen").
    void ShowFileNameInCaption(const std::string& fileName) override;
    std::string GetWindowText() const;
    bool IsIconic() const;

    // The window surface: what the canvas shows, 320 x 240 at 32 bits a pixel. A device
    // context on it draws straight "on the window"; the drawing shows once the handler
    // returns or the window is repainted.
    Bitmap& WindowSurface() { return m_windowSurface; }
    DeviceContext GetClientDC() override { return DeviceContext(&m_windowSurface); }
    CanvasWidget* Canvas() const { return m_canvas; }

    // The message map: a control's command (button click, edit change, focus), a command
    // without a control (IDOK, IDCANCEL, ID_EDIT_UNDO, ...), an up-down step, a window
    // message. PostMessage delivers once the window is idle.
    virtual void OnCommand(int id, int code = BN_CLICKED);
    void OnNotifyDeltapos(int id, int delta);
    long SendMessage(unsigned message, std::uint32_t wParam, std::uint32_t lParam) override;
    void PostMessage(unsigned message, std::uint32_t wParam, std::uint32_t lParam) override;
    void DeliverPostedMessages() override;

    Prompts& GetPrompts() const override { return *m_prompts; }
    SettingsStore& GetSettings() const override { return *m_settings; }

    // The strip below the controls: pointer, tool or mode, link, last board command.
    StatusStrip* Strip() const { return m_statusStrip; }
    // Brings the strip's tool or mode and link up to date.
    void ShowStatus();
    // A board command ended: the strip shows its name, its last status text and the time.
    void ShowLastBoardCommand(const std::string& command, const std::string& result) override;

    // Every exchange with the board since the window opened, and its window (F2 and the
    // window menu); the window is made when first asked for.
    BoardLog& GetBoardLog() override { return m_boardLog.Log(); }
    LinkContext& GetBoardLink() override { return m_link; }
    void OnBoardLog() { m_boardLog.OnBoardLog(); }
    // "Board Font..." (the window menu): the font "Write Font to Target" sends.
    void OnBoardFont();
    BoardLogWindow* LogWindow() const { return m_boardLog.Window(); }
    // "Send Display to Target", then "Global Update" if the image went across.
    void OnSendAndUpdate() { m_display.OnSendAndUpdate(); }

    // The board buttons, and the boxes their exchanges write into.
    DisplayButtons& Display() { return m_display; }
    PowerButtons& Power() { return m_power; }
    FontIconButtons& FontIcons() { return m_fontIcons; }
    BoardBoxes& Boxes() { return m_boardBoxes; }

    // The Items window (F3 and the window menu), designs saved and opened, and the newest
    // screen as a quillon-cli command line (window/items/ItemsControl.h).
    ItemsControl& Designs() { return m_designs; }
    void OnItems() { m_designs.OnItems(); }
    Screen NewestScreen() const override;
    bool StoreOpenedDesign(const Screen& screen, const std::string& fileName) override;
    void ShowItemsNote(const std::string& text) override;
    void ScreensChanged() override
    {
        m_designs.ScreensChanged();
        m_select.ScreensChanged();
    }
    // The Items window's row of an item chosen; a sample value typed there.
    void ItemChosenInList(int index) override { m_select.SelectFromList(index); }
    void SamplesChanged() override { RedrawWindow(); }

    // ---- The Select tool (window/select/SelectControl.h) ----
    SelectControl& Selection() { return m_select; }
    // The commands on the selected items, for keys and menus: Copy (the canvas as a picture
    // when nothing is selected), Paste (items as items, a picture through Import Picture),
    // Duplicate, Delete, Raise, Lower, and the item's editor.
    void OnEditCopy() { m_select.OnEditCopy(); }
    void OnEditPaste() { m_select.OnEditPaste(); }
    void OnDuplicateItems() { m_select.OnDuplicateItems(); }
    void OnDeleteItems() { m_select.OnDeleteItems(); }
    void OnRaiseItems() { m_select.OnRaiseItems(); }
    void OnLowerItems() { m_select.OnLowerItems(); }
    void OnEditItem() { m_select.OnEditItem(); }
    // What the Select tool needs of the window and the other rooms.
    bool StoreEditedScreen(const Screen& screen, bool replaceNewest) override
    {
        return m_screens.StoreEditedScreen(screen, replaceNewest);
    }
    bool SelectToolChosen() const override { return m_tools.SelectChosen(); }
    void ChooseSelectTool() override { m_tools.OnClickedButtonSelect(); }
    void ShowSelectedRow(int index) override { m_designs.ShowSelectedRow(index); }
    std::map<std::string, std::string, std::less<>> Samples() const override
    {
        return m_designs.Samples();
    }
    MouseHandlers* SelectionMouse() override { return &m_select; }

    // The window menu offered by a right click beside the canvas (the About item).
    QMenu* WindowMenu() const { return m_windowMenu; }

    // ---- Menus, the canvas's scale, the window's place (window/shell/WindowMenus.cpp,
    // window/shell/CanvasLayout.cpp) ----
    // The menu bar above the client area, and its menus in order: File, Edit, View, Board,
    // Help. Their entries are also the dialog's actions, so that their keys act wherever the
    // focus is in the window.
    QMenuBar* MenuBar() const { return m_menuBar; }
    const std::vector<QMenu*>& Menus() const { return m_menus; }
    // The client area: the canvas at its origin, the controls, the strip; the handlers'
    // coordinates are its own.
    QWidget* ClientArea() const { return m_client; }
    // The entry of a menu by its text (without '&' and the keys), null for none.
    QAction* MenuAction(const QString& menu, const QString& entry) const;
    // The entry's state brought up to date with its button (enabled, text) and the window
    // (scale, strip, link, recent files): what a menu does as it opens.
    void UpdateMenus();
    // "Keyboard Shortcuts": every key of the window, made from its key table.
    void OnKeyboardShortcuts();
    // "Quit": the close box's way, asking first when screens have not been saved.
    void OnQuit() { OnClose(); }
    // A file of Recent Files, opened as a dropped file is; a file no longer there is named
    // and taken off the list.
    void OpenRecentFile(const std::string& path);
    void FileUsed(const std::string& path) override;

    // The canvas shown at a scale: the canvas grows, the controls beside and below it move
    // right and down by as much, and the window with them. Kept in the settings.
    void SetCanvasScale(CanvasScale scale);
    CanvasScale GetCanvasScale() const { return m_scale; }
    // The factor the canvas is shown at now.
    int CanvasFactor() const;
    // The room the screen gives the canvas, for "Fit to window".
    ViewSize CanvasRoom() const;
    // The status strip shown or not; kept in the settings.
    void ShowStatusStrip(bool show);
    bool StatusStripShown() const { return m_bStripShown; }
    // Where the window came back to from the settings (its top-level window moved there) and
    // where it is kept when the window ends.
    void RestorePlace();
    void KeepPlace();

    // What the window does with the keys of its controls before they see them; true when
    // the key was used up.
    bool PreTranslateMessage(QWidget* target, const QKeyEvent& key);

    // ---- Shell: window, data exchange, About box (these files) ----
    bool OnInitDialog();
    void OnSysCommand(unsigned nID, std::uint32_t lParam);
    QIcon OnQueryDragIcon() const;
    void OnClose();
    void OnOK();     // Enter: nothing, Enter never closes the window
    void OnCancel(); // Esc: ends the window
    // Whether the window may end now: with screens stored since the last save or load the
    // user is asked first.
    bool MayClose();
    // Notifications the window takes and leaves alone.
    void OnChangeEditVcomStatus();
    void OnChangeEditPmicValue();
    void OnUpdateEditVcom();
    void OnClickedRadioPage1();
    // The mouse of the client area, sent on to the handlers below.
    void ClientMouse(const MouseInput& input) override;
    // Keys on the canvas: the arrows move the placed item, or the selected items with the
    // Select tool, by one pixel (ten with Shift); Enter commits the placed item, or opens the
    // selected item's editor.
    bool ClientKey(int key, Qt::KeyboardModifiers modifiers) override
    {
        return m_select.OnCanvasKey(key, modifiers) || m_placement.OnCanvasKey(key, modifiers);
    }
    void ClientLeave() override;

    // ---- Painting pipeline (window/shell/PaintHandlers.cpp) ----
    // Paints the window: the newest stored screen with the items waiting over it (the
    // preview of the mode, a placed image, a shown raw panel picture, a bitmap file), the
    // zoom frame; it stores nothing.
    void OnPaint();
    // What the repaint does to the history and the canvas before painting: the first screen
    // (white) once the window starts and whenever the history was emptied; while the history
    // holds one screen that screen is the canvas as it stands (a read-back, a raw panel
    // picture, a toggled pixel written into it); the canvas then holds the newest screen.
    void FollowCanvas();
    // The items the window shows over the newest screen, not yet stored, in the order they
    // are drawn; their positions as the boxes give them.
    std::vector<ScreenItem> WaitingItems(bool* previewLast = nullptr) override;
    // What waits in the panel bitmap's corner (a fetched icon), as an item of its size.
    ScreenItem PanelBitmapItem() const;
    // The top-left width x height of frame (a fetched icon's rows), as an icon item.
    static ScreenItem CornerItem(const PanelFrame& frame, int width, int height);
    // The zoom room's steps (window/segments/ZoomControls.h): the view made once, at the first
    // repaint; the segment's dotted frame; the zoom window redrawn, shown.
    void SetUpZoomView() { m_zoom.SetUpZoomView(); }
    void PaintSegmentFrame() { m_zoom.PaintSegmentFrame(m_dcPaint); }
    void RedrawZoomWindow() override { m_zoom.RedrawZoomWindow(); }
    void ShowZoomWindow(bool bShow) override { m_zoom.ShowZoomWindow(bShow); }
    // What the zoom window reads of this window, and its closing.
    // (The selection's marks are the user's alone: what is sent and magnified is without them.)
    Bitmap& CanvasAsShown() override { return m_bMarksShown ? m_unmarkedSurface : m_windowSurface; }
    const ZoomSegment& Segment() const override { return m_zoom.m_zoomSegment; }
    bool ZoomActive() const override { return m_zoom.m_bZoomActive != 0; }
    void SetZoomActive(bool active) override { m_zoom.m_bZoomActive = active ? 1 : 0; }
    bool Minimised() const override { return IsIconic(); }
    Bitmap& ZoomViewSurface() override { return m_zoom.m_bmpZoomView; }
    void ZoomWindowClosing() override { m_zoom.ZoomWindowClosing(); }
    // What the zoom controls need besides.
    QWidget* Widget() override { return this; }
    void ShowPointer(std::optional<Point> point) override;
    void ZoomCanvasMove(unsigned flags, Point previous, Point current) override;
    void ZoomCanvasPress(unsigned flags, Point point) override;
    void ZoomCanvasRelease(unsigned flags, Point point) override;

    // ---- Image files (window/panel/ImageFileControl.h) and pictures
    // (window/picture/PictureImportControl.h) ----
    ImageFileControl& Files() { return m_files; }
    const ImageFileControl& Files() const { return m_files; }
    PictureImportControl& Pictures() { return m_pictures; }
    // The canvas bitmap's picture as it stands.
    PanelFrame CanvasFrame() const;
    // What the image files and the picture import need of the window and the other rooms.
    EinkBitMap& PanelBitmap() override { return m_panelBitmap; }
    std::uint8_t ZoomCode() const override { return m_zoom.m_nZoomCode; }
    void SetPlacementCoords(const std::string& coords) override
    {
        m_placement.m_strCoords = coords;
    }
    void ChooseNoTool() override { m_tools.m_nTool = kNoTool; }
    void EraseScreen() override { m_tools.EraseEntireScreen(); }
    void CommitShown() override { m_screens.OnClickedButtonCommit(); }
    bool ImportPictureFile(const std::string& path) override
    {
        return m_pictures.ImportPicture(path);
    }
    void ScreensSaved() override { m_screens.m_nUnsavedScreens = 0; }
    void PlaceImportedPicture(const std::string& path, const DocumentPlacement& placement,
                              const ScreenItem& item) override
    {
        m_files.PlaceImportedPicture(path, placement, item);
    }

    // ---- Screen history (window/panel/HistoryControl.h) ----
    HistoryControl& Screens() { return m_screens; }
    const HistoryControl& Screens() const { return m_screens; }
    // Ctrl+Z and Ctrl+Y, also from the zoom window.
    void OnEditUndo() override { m_screens.OnEditUndo(); }
    void OnEditRedo() override { m_screens.OnEditRedo(); }
    int ScreenCount() const { return m_screens.Count(); }
    // The screen the canvas bitmap holds: the one last put there, with what was written into
    // its pixels since (a toggled pixel) folded into its base.
    StoredScreen CanvasScreen() const override;
    // The canvas bitmap holds entry from now on.
    void SetCanvas(const StoredScreen& entry) override;
    // What the history needs of the canvas, the zoom window and the other rooms.
    bool CanStoreScreen() const override { return m_bCreated && !m_bPainting && !IsIconic(); }
    void SetCanvasPicture(const PanelFrame& frame) override
    {
        m_bmpCanvas.SetBitmapBits(kPanelFrameBytes, frame.data());
    }
    bool CanvasReady() const override { return m_dcCanvas.has_value(); }
    const PanelFrame& ShownPicture() const override { return m_shownFrame; }
    bool HasPreview() override { return m_placement.PreviewItem().has_value(); }
    bool PlacementRefused() override { return m_placement.RefuseCommit(); }
    void ClearBarcodeText() override { m_placement.m_strBarcodeText.clear(); }
    void ForgetTextPreview() override
    {
        m_placement.m_strTextPreviewCoords = "0, 0";
        m_placement.m_strTextPreviewScratch.clear();
    }
    void PlacedDocumentStored() override
    {
        m_files.m_strLoadedOrigin = "0, 0";
        m_files.m_bSegmentLoaded = 0;
    }
    void DocumentSettled() override { m_files.m_bSegmentLoaded = 0; }
    void BitmapFileSettled() override { m_files.m_bBitmapLoaded = 0; }
    int& LastPixelScreen() override { return m_tools.m_nLastPixelScreen; }
    void ForgetLastPixel() override { m_tools.ForgetToggledPixel(); }

    // ---- Board buttons (window/board/): what they need of the canvas and the placement ----
    const std::string& BarcodeText() const override { return m_placement.m_strBarcodeText; }
    std::string TextToSend() const override { return m_placement.TextToSend(); }
    std::string SendTextNote() const override { return m_placement.SendTextNote(); }
    const std::string& PlacementCoords() const override { return m_placement.m_strCoords; }
    PanelFrame CanvasPicture() const override { return CanvasFrame(); }
    void PlaceFetchedIcon(const DocumentPlacement& placement) override
    {
        m_files.TakeLoadedPlacement(placement,
                                    CornerItem(placement.image, placement.width, placement.height));
    }
    void ShowReadBack(const PanelFrame& frame) override;

    // ---- Drawing tools and the canvas mouse (window/drawing/CanvasTools.h) ----
    CanvasTools& Tools() { return m_tools; }
    // What the drawing tools need of the window.
    void SetCanvasPixel(Point point, COLORREF colour) override
    {
        if (m_dcCanvas) m_dcCanvas->SetPixel(point.x, point.y, colour);
    }
    bool ZoomWindowOpen() const override { return m_zoom.m_bZoomWindowOpen != 0; }
    bool ZoomWindowExists() const override { return m_zoom.m_pZoomDlg != nullptr; }
    Rect ZoomSegmentRect() const override { return m_zoom.m_zoomSegment.m_rect; }
    int PlacementMode() const override { return m_placement.m_nMode; }
    void SetPlacementMode(int mode) override { m_placement.m_nMode = mode; }
    bool BeginPlacementDrag(Point point) override { return m_placement.BeginPlacementDrag(point); }
    bool PlacementDragging() const override { return m_placement.Dragging(); }
    void MovePlacementDrag(Point point) override { m_placement.MovePlacementDrag(point); }
    void EndPlacementDrag() override { m_placement.EndPlacementDrag(); }
    void ClearPlacement() override
    {
        m_placement.m_strBarcodeText.clear();
        m_placement.m_strCoords = "0, 0";
    }
    int HistoryCount() const override { return ScreenCount(); }
    int UnsavedScreens() const override { return m_screens.m_nUnsavedScreens; }
    void ClearHistory() override
    {
        m_screens.m_history.Clear();
        m_screens.m_nUnsavedScreens = 0;
    }
    bool StoreCanvas() override { return m_screens.StoreScreen(); }
    void StoreToolFigure(const ScreenItem& figure) override { m_screens.StoreFigure(figure); }
    void StoreWaitingImage() override { m_screens.StoreImage(); }
    void SetCanvasScreen(const StoredScreen& entry) override { SetCanvas(entry); }
    int SegmentLoaded() const override { return m_files.m_bSegmentLoaded; }
    void SetSegmentLoaded(int loaded) override { m_files.m_bSegmentLoaded = loaded; }
    int BitmapLoaded() const override { return m_files.m_bBitmapLoaded; }
    void SetBitmapLoaded(int loaded) override { m_files.m_bBitmapLoaded = loaded; }
    const std::string& ImagePath() const override { return m_files.m_strImagePath; }
    void ForgetImageFiles() override
    {
        m_files.m_strImagePath.clear();
        m_files.m_strFileName.clear();
        m_files.m_bShowPanelBitmap = 0;
    }

    // ---- Barcode and text placement (window/barcode/PlacementControls.h) ----
    PlacementControls& Placement() { return m_placement; }
    // What the placement needs of the window.
    void CommitPlacedItem() override { m_screens.OnClickedButtonCommit(); }
    bool CommitRepaint() const override { return m_screens.m_bCommitRepaint; }
    int LoadedWidth() const override { return m_files.m_nLoadedWidth; }
    int LoadedHeight() const override { return m_files.m_nLoadedHeight; }
    const Bitmap* LoadBitmapFile() override
    {
        return m_files.m_bitmapFile.Load(m_files.m_strImagePath);
    }

    // ---- Zoom segment and its window (window/segments/ZoomControls.h) ----
    ZoomControls& Zoom() { return m_zoom; }
    // The zoom segment's corner in use: the coordinates box's corner, kept on the panel.
    Point ZoomOrigin() const override { return m_zoom.ZoomOrigin(); }
    void OnClickedButtonEditZoomSeg() { m_zoom.OnClickedButtonEditZoomSeg(); }

    // ==== Fields ========================================================================

    // Shell: the icon, the tooltips and the controls the handlers work on directly.
    QIcon m_hIcon;
    ToolTipCtrl m_ToolTip;
    QPushButton* m_ctlLoadImage = nullptr;
    QPushButton* m_ctlSaveImage = nullptr;
    QPushButton* m_ctlCommit = nullptr;
    QPushButton* m_ctlRollBack = nullptr;

    // Painting pipeline: the canvas (the screen a store starts from) and its context (made at
    // the first repaint).
    Bitmap m_bmpCanvas;
    StoredScreen m_canvasEntry; // what the canvas bitmap was last set to
    std::optional<DeviceContext> m_dcCanvas;
    // Kept from one repaint to the next: the window's paint context, the items made of the
    // panel bitmap and the bitmap file (made again only when their pixels change), the shown
    // pixels. The history starts at the first repaint.
    DeviceContext m_dcPaint;
    ItemRef m_panelItem;
    ItemRef m_bitmapFileItem;
    PanelFrame m_shownFrame{}; // the window's pixels without the zoom frame
    Bitmap m_bmpShown;
    bool m_bHistoryStarted = false;

    // Panel bitmap and its conversion areas.
    EinkBitMap m_panelBitmap;

    // The screen history.
    HistoryControl m_screens{*this};

    // The board buttons: the boxes their exchanges write into, then the buttons, which the
    // data exchange binds too.
    BoardBoxes m_boardBoxes;
    DisplayButtons m_display{*this, m_boardBoxes};
    PowerButtons m_power{*this, m_boardBoxes};
    FontIconButtons m_fontIcons{*this, m_boardBoxes};

    // Image files and the document, picture or fetched icon waiting to be placed; pictures.
    ImageFileControl m_files{*this};
    PictureImportControl m_pictures{*this};

    // Drawing tools and the canvas's mouse.
    CanvasTools m_tools{*this};

    // Barcode and text placement.
    PlacementControls m_placement{*this};

    // Zoom segment and its editing window.
    ZoomControls m_zoom{*this};

    // The Select tool: the selected items and the edits made to them.
    SelectControl m_select{*this};

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectControls();
    void BuildMenus();
    void LayOutControls();
    void TakeViewSettings();
    QMenu* m_recentMenu = nullptr;
    void FocusFirstControl();
    void ForwardMouse(const QMouseEvent& event);
    // The window's keys for the selected items and the Select tool (the key table's); true
    // when the key was used.
    bool SelectionKey(QWidget* target, const QKeyEvent& key);
    // The pixels the repaint starts from: the item editor's preview, or the newest screen with
    // its templates filled from the sample values (kept while neither changes).
    PanelFrame ScreenShown(const StoredScreen* newest);
    // The selection's boxes and handles over the window, the window as it was kept first.
    void PaintSelectionMarks();
    // The mouse of the client area beside the canvas (its own coordinates); true when taken.
    bool ClientAreaMouse(QEvent* event);

    Prompts* m_prompts;
    SettingsStore* m_settings;
    std::optional<ScopedClock> m_clockScope;
    LinkContext m_link; // the board's link object: every board command goes through it
    BoardLogControl m_boardLog{*this};
    ItemsControl m_designs{*this};

    DialogControls m_controls;
    Bitmap m_windowSurface;
    // The window surface before the selection's marks went over it, while they are shown.
    Bitmap m_unmarkedSurface;
    bool m_bMarksShown = false;
    // The newest screen with its templates filled, for the samples it was filled with.
    std::optional<Screen> m_filledFrom;
    std::map<std::string, std::string, std::less<>> m_filledSamples;
    PanelFrame m_filledPixels{};
    CanvasWidget* m_canvas = nullptr;
    StatusStrip* m_statusStrip = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr; // below the menu bar: the canvas, the controls, the strip
    std::vector<QMenu*> m_menus;
    QDialog* m_shortcutsWindow = nullptr;
    // Every control's place at 1x, in the order built; the client size at 1x without the
    // strip.
    std::vector<QPoint> m_placesAt1x;
    QPoint m_selectAt1x; // the Select tool's button, which the dialog table does not hold
    QSize m_sizeAt1x;
    CanvasScale m_scale;
    bool m_bStripShown = true;
    bool m_bCreated = false;
    bool m_bShownOnce = false;
    bool m_bEnded = false; // EndDialog ran
    bool m_bInvalid = false;
    bool m_bRepaintPosted = false;
    bool m_bPainting = false;
    // True while the fields are written to the controls: that is no user edit, so the
    // controls' change handlers stay quiet.
    bool m_bWritingControls = false;
};
