// The menu bar's menus: every entry runs the code of its button or of the window menu's entry,
// and takes its keys from the window's key table.
#include "window/shell/CQuillonDlg.h"

#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "window/keys/ShortcutsWindow.h"
#include "window/keys/WindowKeys.h"
#include "window/shell/CanvasWidget.h"
#include "window/shell/RecentFiles.h"
#include "window/shell/StatusStrip.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <optional>

namespace {

// An entry that has a button but no run function runs OnCommand(button). UpdateMenus also uses the
// button to enable or disable the entry.
struct MenuEntry
{
    const char* text;                  // '&' marks the mnemonic
    std::optional<WindowCommand> keys; // its keys, from the window's key table
    int button;                        // the button whose code it runs, and whose state it takes
    void (*run)(CQuillonDlg& dlg);     // else this
};

const MenuEntry kFileEntries[] = {
    {"&Load Image...", WindowCommand::LoadImage, IDC_BUTTON_LOAD_IMAGE, nullptr},
    {"&Import Picture...", std::nullopt, 0, [](CQuillonDlg& d) { d.Files().OnImportPicture(); }},
    {"&Save Image...", WindowCommand::SaveImage, IDC_BUTTON_SAVE_IMAGE, nullptr},
    {"&Open Design...", std::nullopt, 0, [](CQuillonDlg& d) { d.Designs().OnOpenDesign(); }},
    {"Save &Design...", std::nullopt, 0, [](CQuillonDlg& d) { d.Designs().OnSaveDesign(); }},
    {"Copy as &command", std::nullopt, 0, [](CQuillonDlg& d) { d.Designs().OnCopyAsCommand(); }},
    {"Board &Font...", std::nullopt, 0, [](CQuillonDlg& d) { d.OnBoardFont(); }},
};

// The Edit menu's entries, in order.
const MenuEntry kEditEntries[] = {
    {"&Undo", WindowCommand::Undo, 0, [](CQuillonDlg& d) { d.OnCommand(ID_EDIT_UNDO); }},
    {"&Redo", WindowCommand::Redo, 0, [](CQuillonDlg& d) { d.OnCommand(ID_EDIT_REDO); }},
    {"&Commit", std::nullopt, IDC_BUTTON_COMMIT, nullptr},
    {"C&opy", WindowCommand::Copy, 0, [](CQuillonDlg& d) { d.OnEditCopy(); }},
    {"&Paste", WindowCommand::Paste, 0, [](CQuillonDlg& d) { d.OnEditPaste(); }},
};

// The Select tool's entries. Their keys act through the window's own key handling, on the
// selection alone (Delete or an arrow in a text box is the box's, Enter with nothing selected
// commits), so the menu names its keys without taking them.
const MenuEntry kItemEntries[] = {
    {"&Edit Item...", WindowCommand::CommitOrEdit, 0, [](CQuillonDlg& d) { d.OnEditItem(); }},
    {"&Duplicate", WindowCommand::DuplicateItems, 0,
     [](CQuillonDlg& d) { d.OnDuplicateItems(); }},
    {"De&lete", WindowCommand::DeleteItems, 0, [](CQuillonDlg& d) { d.OnDeleteItems(); }},
    {"R&aise", WindowCommand::RaiseItems, 0, [](CQuillonDlg& d) { d.OnRaiseItems(); }},
    {"Lo&wer", WindowCommand::LowerItems, 0, [](CQuillonDlg& d) { d.OnLowerItems(); }},
};

// Every board command of the dialog, in the order of the dialog's buttons; the entries take
// their buttons' texts.
constexpr int kBoardButtons[] = {
    IDC_BUTTON_PING_TARGET,     IDC_BUTTON_SEND_DISPLAY,    IDC_BUTTON_SHOW_TARGET_IMAGE,
    IDC_BUTTON_REQUEST_RAM_CRC, IDC_BUTTON_CLEAR_DISPLAY,   IDC_BUTTON_GLOBAL_UPDATE,
    IDC_BUTTON_LOCAL_UPDATE,    IDC_BUTTON_EE_TO_RAM,       IDC_BUTTON_RAM_TO_EE,
    IDC_BUTTON_WRITE_VCOM,      IDC_BUTTON_READ_PMIC_REG,   IDC_BUTTON_WRITE_PMIC_REG,
    IDC_BUTTON_BACKLIGHT,       IDC_BUTTON_WRITE_FONT,      IDC_BUTTON_SEND_TEXT,
    IDC_BUTTON_SAVE_ICON,       IDC_BUTTON_GET_TARGET_ICON, IDC_BUTTON_ICON_ON,
    IDC_BUTTON_ICON_OFF,
};

// Properties stored on actions. UpdateMenus and MenuAction find entries by these rather than by
// their shown text.
constexpr const char* kButtonProperty = "quillonButton";
constexpr const char* kEntryProperty = "quillonEntry";
constexpr const char* kTextProperty = "quillonButtonText"; // the entry says its button's text

// Removes every '&', so "&Save Image..." becomes "Save Image..."; titles and entries are compared
// in this form.
QString Plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

} // namespace

void CQuillonDlg::BuildMenus()
{
    // An entry of the menu: its keys, and the button it follows when it has one.
    const auto add = [this](QMenu* menu, const QString& text, std::optional<WindowCommand> keys,
                            int button, std::function<void()> run) {
        QAction* action = menu->addAction(text);
        action->setProperty(kEntryProperty, Plain(text));
        // The keys come from the window's key table, so the menu and the key handling use the same
        // keys.
        if (keys) action->setShortcuts(ShortcutsOf(*keys));
        if (button) action->setProperty(kButtonProperty, button);
        // UpdateMenus refreshes an action's enabled state only when a menu opens, so a shortcut
        // could fire while that state is stale. This check reads the button's current state at the
        // moment of use instead.
        connect(action, &QAction::triggered, this, [this, button, run = std::move(run)] {
            // A button the window has turned off is off in its menu too.
            if (QWidget* control = button ? GetDlgItem(button) : nullptr;
                control && !control->isEnabled())
                return;
            run();
        });
        // The keys act wherever the focus is in the window, the menu bar shown or not.
        addAction(action);
        return action;
    };
    // Builds each entry's callback from its MenuEntry. run is copied into the lambda, so the entry
    // table is not needed once the menu is built.
    const auto addEntries = [this, &add](QMenu* menu, const auto& entries) {
        for (const MenuEntry& e : entries) {
            const int button = e.button;
            const auto run = e.run;
            add(menu, QString::fromUtf8(e.text), e.keys, button, [this, button, run] {
                if (run)
                    run(*this);
                else
                    OnCommand(button);
            });
        }
    };
    // Each menu refreshes its entries just before it opens. m_menus is the list that MenuAction
    // and UpdateMenus walk.
    const auto newMenu = [this](const char* title) {
        QMenu* menu = m_menuBar->addMenu(QString::fromUtf8(title));
        menu->setProperty(kEntryProperty, Plain(menu->title()));
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });
        m_menus.push_back(menu);
        return menu;
    };

    QMenu* file = newMenu("&File");
    addEntries(file, kFileEntries);
    // MenuAction finds this submenu by its plain title, "Recent Files". UpdateMenus fills it.
    m_recentMenu = file->addMenu(QStringLiteral("Recent &Files"));
    m_recentMenu->setProperty(kEntryProperty, QStringLiteral("Recent Files"));
    file->addSeparator();
    add(file, QStringLiteral("&Quit"), WindowCommand::Quit, 0, [this] { OnQuit(); });

    QMenu* edit = newMenu("&Edit");
    addEntries(edit, kEditEntries);
    edit->addSeparator();
    // These entries show their first key after a tab but get no shortcut (keys passed as nullopt),
    // so the window's own key handling keeps those keys. Every item entry has keys, so
    // dereferencing e.keys is valid.
    for (const MenuEntry& e : kItemEntries) {
        QString text = QString::fromUtf8(e.text);
        if (const QList<QKeySequence> keys = ShortcutsOf(*e.keys); !keys.isEmpty())
            text += QLatin1Char('\t') + keys.first().toString(QKeySequence::NativeText);
        QAction* action = add(edit, text, std::nullopt, 0, [this, run = e.run] { run(*this); });
        // The entry property is reset to the text without the tab and key, so MenuAction finds
        // "Duplicate" rather than "Duplicate" followed by its key.
        action->setProperty(kEntryProperty, Plain(QString::fromUtf8(e.text)));
    }

    QMenu* view = newMenu("&View");
    // A QActionGroup is exclusive by default, so checking one scale unchecks the others.
    auto* scales = new QActionGroup(this);
    const auto addScale = [&](CanvasScale scale, std::optional<WindowCommand> keys) {
        QAction* action = add(view, QString::fromStdString(scale.Name()), keys, 0,
                              [this, scale] { SetCanvasScale(scale); });
        action->setCheckable(true);
        // UpdateMenus checks the entry whose stored setting text equals the current scale's.
        action->setProperty("quillonScale", QString::fromStdString(scale.SettingText()));
        scales->addAction(action);
    };
    // The entries run 1x (which alone has a key), then 2x up to kMaxCanvasScale, then fit to
    // window.
    addScale(CanvasScale::Times(1), WindowCommand::ScaleOne);
    for (int factor = 2; factor <= kMaxCanvasScale; ++factor)
        addScale(CanvasScale::Times(factor), std::nullopt);
    addScale(CanvasScale::FitToWindow(), std::nullopt);
    // Larger and Smaller step from the current scale within the room CanvasRoom reports.
    add(view, QStringLiteral("&Larger"), WindowCommand::ScaleUp, 0,
        [this] { SetCanvasScale(m_scale.Larger(CanvasRoom())); });
    add(view, QStringLiteral("&Smaller"), WindowCommand::ScaleDown, 0,
        [this] { SetCanvasScale(m_scale.Smaller(CanvasRoom())); });
    view->addSeparator();
    add(view, QStringLiteral("Board &Log"), WindowCommand::BoardLog, 0, [this] { OnBoardLog(); });
    add(view, QStringLiteral("&Items"), WindowCommand::Items, 0, [this] { OnItems(); });
    // Toggles from m_bStripShown; UpdateMenus sets the check mark from the same flag.
    QAction* strip = add(view, QStringLiteral("Status &strip"), std::nullopt, 0,
                         [this] { ShowStatusStrip(!m_bStripShown); });
    strip->setCheckable(true);

    QMenu* board = newMenu("&Board");
    // A disabled entry that only shows information. UpdateMenus sets its text from the status
    // strip's link field.
    QAction* link = board->addAction(QString());
    link->setProperty(kEntryProperty, QStringLiteral("Link"));
    link->setEnabled(false);
    board->addSeparator();
    // Only IDs whose control exists and is a QAbstractButton get an entry. The entry takes the
    // button's current text, and kTextProperty makes UpdateMenus copy the text again each time.
    for (int id : kBoardButtons)
        if (auto* control = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            add(board, control->text(), std::nullopt, id, [this, id] {
                OnCommand(id);
            })->setProperty(kTextProperty, true);
    board->addSeparator();
    add(board, QStringLiteral("Send and &update"), std::nullopt, 0, [this] { OnSendAndUpdate(); });

    QMenu* help = newMenu("&Help");
    add(help, QStringLiteral("&Keyboard Shortcuts"), std::nullopt, 0,
        [this] { OnKeyboardShortcuts(); });
    const std::string about = LoadResString(IDS_ABOUTBOX);
    // When the resource string is empty, the built-in text is used.
    add(help, QString::fromStdString(about.empty() ? "&About Quillon..." : about),
        WindowCommand::About, 0, [this] { OnSysCommand(IDM_ABOUTBOX, 0); });

    // Sets the initial states before any menu has been opened.
    UpdateMenus();
}

// The menu is matched by its title without '&'. The entry is matched by its entry property or by a
// submenu's plain title. The first match is returned, or nullptr when nothing matches.
QAction* CQuillonDlg::MenuAction(const QString& menu, const QString& entry) const
{
    for (QMenu* m : m_menus) {
        if (Plain(m->title()) != menu) continue;
        for (QAction* action : m->actions()) {
            if (action->property(kEntryProperty).toString() == entry) return action;
            if (QMenu* sub = action->menu(); sub && Plain(sub->title()) == entry) return action;
        }
    }
    return nullptr;
}

void CQuillonDlg::UpdateMenus()
{
    for (QMenu* menu : m_menus) {
        for (QAction* action : menu->actions()) {
            const QVariant button = action->property(kButtonProperty);
            if (button.isValid()) {
                QWidget* control = GetDlgItem(button.toInt());
                // A missing control counts as off, so the entry is disabled.
                action->setEnabled(control && control->isEnabled());
                // A button that names what it will do next (the backlight) says it here too.
                auto* b = qobject_cast<QAbstractButton*>(control);
                if (b && action->property(kTextProperty).toBool()) {
                    action->setText(b->text());
                    // The entry property follows the new text, so MenuAction can find the entry
                    // under the name the button shows now.
                    action->setProperty(kEntryProperty, Plain(b->text()));
                }
            }
            const QVariant scale = action->property("quillonScale");
            if (scale.isValid())
                action->setChecked(scale.toString().toStdString() == m_scale.SettingText());
            const QString entry = action->property(kEntryProperty).toString();
            if (entry == QLatin1String("Status strip")) action->setChecked(m_bStripShown);
            if (entry == QLatin1String("Link")) {
                // ShowStatus runs first so the strip's link text is current before it is copied.
                // With no strip, the entry is left blank.
                ShowStatus();
                action->setText(m_statusStrip ? m_statusStrip->LinkText() : QString());
            }
        }
    }

    // Recent Files: newest first, numbered for the keyboard.
    if (!m_recentMenu) return;
    // The submenu is rebuilt from the settings each time, so changes made through Add or Remove
    // appear on the next update.
    m_recentMenu->clear();
    const std::vector<std::string> paths = RecentFiles(GetSettings()).List();
    int n = 0;
    for (const std::string& path : paths) {
        ++n;
        const QString shown = QString::fromStdString(path);
        QAction* action = m_recentMenu->addAction(
            (n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("1&0 ")) + shown);
        // The entry property holds the bare path, without the number.
        action->setProperty(kEntryProperty, shown);
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    // With no recent files the submenu is disabled rather than opening empty.
    m_recentMenu->setEnabled(!paths.empty());
}

void CQuillonDlg::OpenRecentFile(const std::string& path)
{
    // A path that no longer exists is removed from the settings and the menu is rebuilt before the
    // message is shown, so the list is already updated while the message is open.
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        RecentFiles(GetSettings()).Remove(path);
        UpdateMenus();
        GetPrompts().MessageBox("Could not open " + path +
                                ".\nThe file is no longer there; it is taken off Recent Files.");
        return;
    }
    // An existing file is opened the same way as a dropped file.
    Files().OnDropFiles({path});
    if (m_canvas) m_canvas->update();
}

void CQuillonDlg::FileUsed(const std::string& path)
{
    // Add moves the path to the front, or inserts it there. UpdateMenus then rebuilds the submenu
    // in the new order.
    RecentFiles(GetSettings()).Add(path);
    UpdateMenus();
}

void CQuillonDlg::OnKeyboardShortcuts()
{
    // One window, made on first use and shown again.
    if (!m_shortcutsWindow) m_shortcutsWindow = new ShortcutsWindow(this);
    // show, raise and activateWindow together bring back an existing window that is hidden or
    // behind others, and give it the focus.
    m_shortcutsWindow->show();
    m_shortcutsWindow->raise();
    m_shortcutsWindow->activateWindow();
}
