#include "window/shell/CQuillonDlg.h"

#include "board/BoardLink.h"
#include "boardsim/SimLink.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Prompts.h"
#include "res/AppIcon.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "window/board/BoardControlTips.h"
#include "window/board/BoardFontDialog.h"
#include "window/board/BoardLogWindow.h"
#include "window/shell/CanvasWidget.h"
#include "window/shell/StatusStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QScreen>
#include <QWindow>

namespace {

constexpr const char* kCaptionPrefix = "Zelmont E-Ink Demo ";

} // namespace

CQuillonDlg::CQuillonDlg(const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_hIcon(LoadAppIcon()),
      m_bmpCanvas(kCanvasWidth, kCanvasHeight, 1, WhiteFrame().data()), m_prompts(services.prompts),
      m_settings(services.settings), m_windowSurface(kCanvasWidth, kCanvasHeight, 32)
{
    Q_ASSERT(m_prompts && m_settings);
    // Until the first repaint the window shows a white canvas.
    DeviceContext(&m_windowSurface).PatBlt(0, 0, kCanvasWidth, kCanvasHeight, WHITENESS);
    SetCanvas(StoredScreen{Screen::OfRaster(WhiteFrame()), {}});

    if (services.clock) m_clockScope.emplace(*services.clock);
    if (services.link) m_link.SetOverride(services.link);
    SettingsStore* settings = m_settings;
    m_link.SetSettingHook([settings] { return settings->GetProfileString("Link", "Device"); });
    m_link.SetSimulatedOpener(SimLinkOpener(RegisterSimulatedBoard()));
    // Every exchange of the window goes to its board log.
    m_link.SetTap(&m_boardLog.Log());
}

CQuillonDlg::~CQuillonDlg()
{
    // The controls outlive this part of the window (the dialog base hides them, which moves
    // the focus): nothing they report may reach the handlers any more.
    for (const BuiltControl& c : m_controls.controls) c.widget->disconnect(this);
    if (m_tools.m_ctlSelect) m_tools.m_ctlSelect->disconnect(this);
    m_bCreated = false;
    if (qApp) qApp->removeEventFilter(this);
    m_link.SetTap(nullptr);
    m_prompts->SetOwner(nullptr);
}

void CQuillonDlg::Create()
{
    if (m_bCreated) return;
    // The menu bar on top; below it the client area: the canvas at its origin and the
    // controls where the dialog table puts them.
    m_menuBar = new QMenuBar(this);
    m_client = new QWidget(this);
    m_controls = BuildDialog(*FindDialogTemplate(IDD_QUILLON_DIALOG), m_client);
    // The table's window style, caption and font are the dialog's; the client area is a part
    // of it.
    setWindowFlags(m_client->windowFlags());
    setWindowTitle(m_client->windowTitle());
    setFont(m_client->font());
    m_client->setWindowFlags(Qt::Widget);
    m_client->show();
    m_canvas = new CanvasWidget(m_windowSurface, *this, *m_client);
    m_canvas->move(0, 0);
    // The strip goes below the dialog's own layout, which keeps its size.
    m_sizeAt1x = m_client->size();
    m_statusStrip = new StatusStrip(m_client);
    // The places at 1x, from which every scale moves the controls.
    m_placesAt1x.clear();
    for (const BuiltControl& c : m_controls.controls) m_placesAt1x.push_back(c.widget->pos());
    setMouseTracking(true);
    m_client->setMouseTracking(true);
    m_client->installEventFilter(this);
    ConnectControls();
    m_prompts->SetOwner(this);
    // Keys reach the window before its controls see them (PreTranslateMessage).
    qApp->installEventFilter(this);
    m_bCreated = true;
    OnInitDialog();
    BuildMenus();
    TakeViewSettings();
}

bool CQuillonDlg::OnInitDialog()
{
    UpdateData(false);
    m_zoom.m_pZoomDlg = nullptr;

    // The tool buttons take their pictures; each is then as large as its picture.
    const auto attach = [this](int id) {
        auto* button = qobject_cast<BitmapButton*>(GetDlgItem(id));
        if (button)
            button->AutoLoad(QString::fromLatin1(kToolPictureDirectory), button->text(),
                             QSize(kToolPictureSize, kToolPictureSize));
        return button;
    };
    m_tools.m_ctlDrawPixelToggler = attach(IDC_BUTTON_DRAW_PIXEL_TOGGLER);
    m_tools.m_ctlDrawLine = attach(IDC_BUTTON_DRAW_LINE);
    m_tools.m_ctlDrawOpenRect = attach(IDC_BUTTON_DRAW_OPEN_RECT);
    m_tools.m_ctlDrawFilledRect = attach(IDC_BUTTON_DRAW_FILLED_RECT);
    m_tools.m_ctlDrawOpenEllipse = attach(IDC_BUTTON_DRAW_OPEN_ELLIPSE);
    m_tools.m_ctlDrawFilledEllipse = attach(IDC_BUTTON_DRAW_FILLED_ELLIPSE);
    m_tools.m_ctlDrawErase = attach(IDC_BUTTON_DRAW_ERASE);
    // The Select tool's button is the window's own. The tool column has no room left, so it
    // stands in line with the tool buttons below the column's board buttons ("Local Update"),
    // midway to the row under them ("RAM > EE").
    auto* select = new BitmapButton(m_client);
    select->setText(QStringLiteral("SELECT"));
    select->AutoLoad(QString::fromLatin1(kToolPictureDirectory), select->text(),
                     QSize(kToolPictureSize, kToolPictureSize));
    const QWidget* eraser = GetDlgItem(IDC_BUTTON_DRAW_ERASE);
    const QWidget* above = GetDlgItem(IDC_BUTTON_LOCAL_UPDATE);
    const QWidget* below = GetDlgItem(IDC_BUTTON_RAM_TO_EE);
    if (eraser && above && below)
        select->move(eraser->x(), (above->geometry().bottom() + below->y() - select->height()) / 2);
    m_selectAt1x = select->pos();
    select->setToolTip(QStringLiteral("Select items (S): click, Shift+click, drag; Enter edits"));
    select->show();
    connect(select, &QAbstractButton::clicked, this, [this] { OnCommand(IDC_BUTTON_SELECT); });
    m_tools.m_ctlSelect = select;

    // The window menu: there is no system menu to extend, so the About item is offered by
    // a right click beside the canvas (and F1), with the board log (F2) and a send that
    // updates the panel too.
    m_windowMenu = new QMenu(this);
    QAction* log = m_windowMenu->addAction(QStringLiteral("Board Log\tF2"));
    connect(log, &QAction::triggered, this, [this] { OnBoardLog(); });
    QAction* items = m_windowMenu->addAction(QStringLiteral("Items\tF3"));
    connect(items, &QAction::triggered, this, [this] { OnItems(); });
    // Raise and Lower act on the Select tool's selection; without one they do nothing.
    QAction* raise = m_windowMenu->addAction(QStringLiteral("Raise\tPgUp"));
    raise->setToolTip(QStringLiteral("The selected items one step up: drawn later"));
    connect(raise, &QAction::triggered, this, [this] { OnRaiseItems(); });
    QAction* lower = m_windowMenu->addAction(QStringLiteral("Lower\tPgDown"));
    lower->setToolTip(QStringLiteral("The selected items one step down: drawn earlier"));
    connect(lower, &QAction::triggered, this, [this] { OnLowerItems(); });
    QAction* saveDesign = m_windowMenu->addAction(QStringLiteral("Save Design..."));
    connect(saveDesign, &QAction::triggered, this, [this] { m_designs.OnSaveDesign(); });
    QAction* openDesign = m_windowMenu->addAction(QStringLiteral("Open Design..."));
    connect(openDesign, &QAction::triggered, this, [this] { m_designs.OnOpenDesign(); });
    QAction* copyCommand = m_windowMenu->addAction(QStringLiteral("Copy as command"));
    copyCommand->setToolTip(QStringLiteral("The quillon-cli command line that renders the screen"));
    connect(copyCommand, &QAction::triggered, this, [this] { m_designs.OnCopyAsCommand(); });
    QAction* boardFont = m_windowMenu->addAction(QStringLiteral("Board Font..."));
    boardFont->setToolTip(QStringLiteral("The font \"Write Font to Target\" sends"));
    connect(boardFont, &QAction::triggered, this, [this] { OnBoardFont(); });
    QAction* sendAndUpdate = m_windowMenu->addAction(QStringLiteral("Send and update"));
    sendAndUpdate->setToolTip(QStringLiteral("Send Display to Target, then Global Update"));
    connect(sendAndUpdate, &QAction::triggered, this, [this] { OnSendAndUpdate(); });
    const std::string about = LoadResString(IDS_ABOUTBOX);
    if (!about.empty()) {
        m_windowMenu->addSeparator();
        QAction* item = m_windowMenu->addAction(QString::fromStdString(about));
        connect(item, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX, 0); });
    }

    setWindowIcon(m_hIcon);
    setAcceptDrops(true);
    ShowFileNameInCaption(m_files.m_strFileName);

    if (m_ToolTip.Create(this)) {
        const std::pair<int, const char*> tools[] = {
            {IDC_BUTTON_DRAW_LINE, "Draw a line"},
            {IDC_BUTTON_DRAW_OPEN_RECT, "Draw an empty rectangle"},
            {IDC_BUTTON_DRAW_FILLED_RECT, "Draw a filled rectangle"},
            {IDC_BUTTON_DRAW_OPEN_ELLIPSE, "Draw an empty ellipse"},
            {IDC_BUTTON_DRAW_FILLED_ELLIPSE, "Draw a filled ellipse"},
            {IDC_BUTTON_DRAW_ERASE, "Erase entire screen"},
            {IDC_BUTTON_SAVE_IMAGE, "Save a zel file"},
            {IDC_BUTTON_LOAD_IMAGE, "Load a bmp or zel file"},
            {IDC_BUTTON_DRAW_PIXEL_TOGGLER, "Toggle pixel"},
            {IDC_BUTTON_COMMIT, "Save screen to list"},
            {IDC_BUTTON_ROLL_BACK, "Roll back 1 screen"},
        };
        for (const auto& [id, text] : tools) m_ToolTip.AddTool(GetDlgItem(id), text);
        m_ToolTip.Activate(true);
    }
    AddBoardControlTips(*this);

    CheckRadioButton(IDC_RADIO_PDF417, IDC_RADIO_IMAGES, IDC_RADIO_TEXT);
    m_placement.SetUpControls();
    UpdateData(true);

    RedrawWindow();
    FocusFirstControl();
    return true;
}

void CQuillonDlg::FocusFirstControl()
{
    for (const BuiltControl& c : m_controls.controls) {
        if ((c.control->style & CS_TABSTOP) && !(c.control->style & CS_HIDDEN)) {
            c.widget->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void CQuillonDlg::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible || !m_bCreated) return;
    // The window has no default button: Enter presses a push button only while it has the
    // focus. (Showing a dialog makes its first push button the default one.)
    for (const BuiltControl& c : m_controls.controls)
        if (auto* button = qobject_cast<QPushButton*>(c.widget)) button->setDefault(false);
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        // "Fit to window" fits the screen the window is on, whichever that becomes.
        if (QWindow* handle = windowHandle())
            connect(handle, &QWindow::screenChanged, this, [this] {
                if (m_scale.IsFit()) LayOutControls();
            });
        RestorePlace();
        FocusFirstControl();
    }
}

int CQuillonDlg::DoModal()
{
    Create();
    return exec();
}

void CQuillonDlg::EndDialog(int result)
{
    KeepPlace();
    m_bEnded = true;
    done(result);
}

// ---- Repaints

void CQuillonDlg::Invalidate(bool /*bErase*/)
{
    m_bInvalid = true;
    if (m_bRepaintPosted) return;
    m_bRepaintPosted = true;
    // An invalidated window repaints once it is idle, unless a handler updates it first.
    QTimer::singleShot(0, this, [this] {
        m_bRepaintPosted = false;
        UpdateWindow();
    });
}

void CQuillonDlg::UpdateWindow()
{
    if (!m_bCreated || m_bPainting) return;
    if (m_bInvalid) {
        m_bInvalid = false;
        m_bPainting = true;
        if (!IsIconic()) FollowCanvas();
        OnPaint();
        m_bPainting = false;
    }
    ShowPainted();
}

void CQuillonDlg::ShowPainted()
{
    // A selection lasts while its tool is chosen.
    if (!m_tools.SelectChosen()) m_select.ToolLeft();
    m_tools.ShowChosenTool();
    m_placement.ShowModeButtons();
    ShowStatus();
    // Shown now, controls included: a handler that blocks on the board keeps its status
    // texts and progress in view.
    if (isVisible())
        repaint();
    else if (m_canvas)
        m_canvas->update();
}

void CQuillonDlg::RepaintCanvas()
{
    if (!m_bCreated || m_bPainting) return;
    m_bPainting = true;
    if (!IsIconic()) FollowCanvas();
    OnPaint();
    m_bPainting = false;
    m_bInvalid = false;
    if (m_canvas) m_canvas->update();
    if (QWidget* box = GetDlgItem(IDC_EDIT_COORDS)) box->update();
    if (m_zoom.m_bZoomWindowOpen) RedrawZoomWindow();
}

void CQuillonDlg::RedrawWindow()
{
    Invalidate(false);
    UpdateWindow();
}

void CQuillonDlg::RefreshWindow()
{
    UpdateData(true);
    UpdateData(false);
    Invalidate(false);
    UpdateWindow();
}

// ---- Controls and caption

QWidget* CQuillonDlg::GetDlgItem(int id) const
{
    if (id == IDC_BUTTON_SELECT) return m_tools.m_ctlSelect;
    return m_controls.Find(id);
}

std::string CQuillonDlg::GetDlgItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
    return {};
}

void CQuillonDlg::SetDlgItemText(int id, const std::string& text)
{
    QWidget* w = GetDlgItem(id);
    const QString q = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(q);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(q);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(q);
}

void CQuillonDlg::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (const BuiltControl& c : m_controls.controls) {
        if (c.control->kind != ControlKind::AutoRadio || c.control->id < firstId ||
            c.control->id > lastId)
            continue;
        auto* radio = static_cast<QAbstractButton*>(c.widget);
        QButtonGroup* group = radio->group();
        const bool exclusive = group && group->exclusive();
        if (group) group->setExclusive(false);
        radio->setChecked(c.control->id == checkId);
        if (group) group->setExclusive(exclusive);
    }
}

void CQuillonDlg::SetWindowText(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void CQuillonDlg::ShowFileNameInCaption(const std::string& fileName)
{
    SetWindowText(kCaptionPrefix + fileName);
}

std::string CQuillonDlg::GetWindowText() const
{
    return windowTitle().toStdString();
}

bool CQuillonDlg::IsIconic() const
{
    // The dialog may sit inside a window of the desktop's (DesktopWindow): that one is
    // minimised.
    return window()->isMinimized();
}

// ---- What the zoom controls need of the window

void CQuillonDlg::ShowPointer(std::optional<Point> point)
{
    if (m_statusStrip) m_statusStrip->ShowPointer(point);
}

void CQuillonDlg::ZoomCanvasMove(unsigned flags, Point previous, Point current)
{
    m_tools.ZoomCanvasMove(flags, previous, current);
}

void CQuillonDlg::ZoomCanvasPress(unsigned flags, Point point)
{
    m_tools.ZoomCanvasPress(flags, point);
}

void CQuillonDlg::ZoomCanvasRelease(unsigned flags, Point point)
{
    m_tools.OnLButtonUp(flags, point);
}

// ---- What the board buttons need of the canvas

void CQuillonDlg::ShowReadBack(const PanelFrame& frame)
{
    m_tools.EraseEntireScreen();
    m_panelBitmap.SetBitmapBits(frame.size(), frame.data());
    // While the history holds one screen, the repaint keeps what the canvas bitmap holds.
    m_bmpCanvas.SetBitmapBits(frame.size(), frame.data());
    RedrawWindow();
}

void CQuillonDlg::OnBoardFont()
{
    // OK keeps the choice in the settings; "Write Font to Target" sends it from then on.
    BoardFontDialog dialog(GetSettings(), GetPrompts(), this);
    dialog.exec();
}

Screen CQuillonDlg::NewestScreen() const
{
    if (const StoredScreen* newest = m_screens.m_history.Newest()) return newest->screen;
    return CanvasScreen().screen;
}

bool CQuillonDlg::StoreOpenedDesign(const Screen& screen, const std::string& fileName)
{
    if (!CanStoreScreen()) return false;
    // The design replaces what the canvas shows; the screen before it stays one undo away.
    const StoredScreen entry{screen, SharedValue<PanelFrame>(RenderScreen(screen).pixels)};
    m_screens.RecordScreen(entry);
    SetCanvas(entry);
    m_files.m_strFileName = fileName;
    ShowFileNameInCaption(fileName);
    RefreshWindow();
    return true;
}

void CQuillonDlg::ShowItemsNote(const std::string& text)
{
    if (m_statusStrip) m_statusStrip->ShowChoice(QString::fromStdString(text));
}
