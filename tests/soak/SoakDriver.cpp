// The random user: the table of actions and their weights, the answers to the window's
// prompts and questions, and what must hold after every action.
#include "soak/SoakDriver.h"

#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "window/panel/ReplaceOrCombine.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/segments/CZoomDlg.h"
#include "window/shell/CAboutDlg.h"
#include "window/shell/CQuillonDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// m_alive is a QPointer to the same dialog, so Broken can tell that the window was destroyed even
// though m_dlg still refers to it.
SoakDriver::SoakDriver(CQuillonDlg& dlg, SimBoard& board, VirtualClock& clock,
                       ScriptedPrompts& prompts, SoakFiles& files, std::uint64_t seed,
                       Actions actions)
    : m_dlg(dlg), m_alive(&dlg), m_board(board), m_clock(clock), m_prompts(prompts),
      m_fileMaker(files), m_rng(seed)
{
    // Every prompt gets its answer as it is asked.
    m_prompts.OnAsk([this](const ScriptedPrompts::Asked& asked) {
        // Each answer is queued inside the ask callback, so it is ready for the very prompt being
        // asked.
        switch (asked.kind) {
        case ScriptedPrompts::Kind::Message:
            // An OK/Cancel message is answered Cancel one time in five. Any other message only has
            // its first line recorded.
            if (asked.type == MB_OKCANCEL) {
                const bool cancel = OneIn(5);
                m_prompts.QueueMessageResult(cancel ? IDCANCEL : IDOK);
                Answer("OK or Cancel", cancel ? "Cancel" : "OK");
            } else {
                Answer("message", "\"" + asked.text.substr(0, asked.text.find('\n')) + "\"");
            }
            break;
        case ScriptedPrompts::Kind::File:
            // File dialogs are cancelled one time in ten by queueing no path.
            if (OneIn(10)) {
                m_prompts.QueueFile(std::nullopt);
                Answer(asked.file.open ? "open" : "save", "cancelled");
            } else {
                const SoakFiles::Pick pick = asked.file.open ? m_fileMaker.FileToLoad(m_rng)
                                                             : m_fileMaker.PlaceToSave(m_rng);
                // The kind of file given is counted under "open: " or "save: ", next to the prompt
                // answers.
                ++m_prompted[std::string(asked.file.open ? "open: " : "save: ") + pick.kind];
                m_prompts.QueueFile(pick.path);
                Note(std::string(" [") + pick.kind + ": " + pick.path + "]");
            }
            break;
        case ScriptedPrompts::Kind::Question: {
            const int buttons = static_cast<int>(asked.question.buttons.size());
            // Any button index can be chosen with equal odds; a question with no buttons gets 0.
            m_prompts.QueueChoice(buttons > 0 ? Uniform(0, buttons - 1) : 0);
            break;
        }
        }
    });
    // The replace-or-combine question is a window of its own; it is answered while it shows.
    m_modalAnswer.setInterval(1);
    QObject::connect(&m_modalAnswer, &QTimer::timeout, [this] { AnswerModal(); });
    m_modalAnswer.start();

    // The weights are relative. With Actions::All they add up to 105, so "drag on canvas" runs 14
    // times in 105. With Actions::Short they add up to 104.
    m_table = {
        {"tool button", 8, [this] { ChooseTool(); }},
        {"drag on canvas", 14, [this] { DragOnCanvas(); }},
        {"many figures at once", actions == Actions::All ? 1 : 0, [this] { DrawManyFigures(); }},
        {"click on canvas", 4, [this] { ClickOnCanvas(); }},
        {"mouse wheel", 1, [this] { TurnWheel(); }},
        {"mode radio", 6, [this] { ChooseMode(); }},
        {"type barcode text", 6, [this] { TypeBarcodeText(); }},
        {"type coords", 4, [this] { TypeCoords(); }},
        {"coords arrows", 3, [this] { StepCoords(); }},
        {"Commit", 6, [this] { Commit(); }},
        {"RollBack button", 4, [this] { RollBackButton(); }},
        {"Ctrl+Z", 4, [this] { CtrlZ(); }},
        {"redo", 2, [this] { Redo(); }},
        {"Enter", 2, [this] { PressEnter(); }},
        {"Erase", 1, [this] { Erase(); }},
        {"F1 About box", 1, [this] { KeyToFocus(Qt::Key_F1); }},
        {"Activate Zoom", 3, [this] { ToggleZoom(); }},
        {"type zoom coords", 2, [this] { TypeZoomCoords(); }},
        {"zoom arrows", 2, [this] { StepZoom(); }},
        {"Edit Zoom Seg", 2, [this] { ToggleZoomWindow(); }},
        {"draw in zoom window", 4, [this] { DrawInZoomWindow(); }},
        {"end zoom window from itself", 1, [this] { EndZoomWindowFromItself(); }},
        {"Load Image", 5, [this] { LoadImage(); }},
        {"drop file", 2, [this] { DropFile(); }},
        {"Save Image", 3, [this] { SaveImage(); }},
        {"board button", 8, [this] { BoardButton(); }},
        {"board fields", 3, [this] { BoardFields(); }},
        {"board fault", 3, [this] { BoardFault(); }},
    };
    for (const Action& a : m_table) m_totalWeight += a.weight;
}

std::vector<std::string> SoakDriver::ActionNames() const
{
    std::vector<std::string> names;
    // Actions with weight 0 are left out, so a short run does not list "many figures at once".
    for (const Action& a : m_table)
        if (a.weight > 0) names.emplace_back(a.name);
    return names;
}

int SoakDriver::ShownScreenCount() const
{
    // atoi gives 0 when the label does not start with a number.
    return std::atoi(m_dlg.GetDlgItemText(IDC_STATIC_SCREEN_COUNT).c_str());
}

CZoomDlg* SoakDriver::ShownZoomWindow() const
{
    // This returns the first visible zoom window among the top-level windows, or null when none
    // shows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* zoom = dynamic_cast<CZoomDlg*>(window); zoom && zoom->isVisible()) return zoom;
    return nullptr;
}

SoakDriver::~SoakDriver()
{
    // The callback captures this, so it is removed before the driver goes away.
    m_prompts.OnAsk(nullptr);
}

void SoakDriver::Answer(const std::string& prompt, const std::string& answer)
{
    ++m_prompted[prompt + ": " + answer];
    Note(" [" + prompt + ": " + answer + "]");
}

int SoakDriver::Uniform(int low, int high)
{
    // Both ends are included: Uniform(0, 4) gives one of five values.
    return std::uniform_int_distribution<int>(low, high)(m_rng);
}

bool SoakDriver::OneIn(int n)
{
    // This is true with odds 1 in n; OneIn(1) is always true.
    return Uniform(1, n) == 1;
}

QWidget* SoakDriver::Item(int id) const
{
    return m_dlg.GetDlgItem(id);
}

bool SoakDriver::Reachable(QWidget* widget, int id)
{
    if (!widget) {
        // An id of 0 means the control came without an id, so the key is just "missing control".
        ++m_unreachable["missing " + (id ? "control " + std::to_string(id) : "control")];
        return false;
    }
    if (widget->isVisible() && widget->isEnabled()) return true;
    std::string name = widget->objectName().toStdString();
    // The name is taken from the first of these that is present: the object name, the button's
    // text in quotes, then the class name. The id is added when it is known.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && name.empty())
        name = "\"" + button->text().toStdString() + "\"";
    if (name.empty()) name = widget->metaObject()->className();
    if (id) name += " (" + std::to_string(id) + ")";
    // The key is "disabled" for a control that is visible but disabled, and "hidden" for any
    // control that is not visible.
    ++m_unreachable[(widget->isVisible() ? "disabled " : "hidden ") + name];
    return false;
}

void SoakDriver::Click(QWidget* widget, Qt::MouseButton button, int id)
{
    if (!Reachable(widget, id)) return;
    // The click lands at the centre of the widget's own rectangle.
    QTest::mouseClick(widget, button, Qt::NoModifier, widget->rect().center());
}

std::string SoakDriver::Step()
{
    // The detail for the log starts empty for each step, and the scripted prompts are cleared
    // before the action runs.
    m_detail.clear();
    m_prompts.Clear();
    // This is a weighted pick. The roll falls in [0, total), and the walk subtracts each weight
    // until the roll is below one. With Actions::All, a roll of 8 passes "tool button" (8) and
    // lands on "drag on canvas", and a roll of 22 lands on "many figures at once". A weight of 0
    // is never chosen.
    int roll = Uniform(0, m_totalWeight - 1);
    // The last entry is the one chosen if the walk ends without a match.
    const Action* chosen = &m_table.back();
    for (const Action& a : m_table) {
        if (roll < a.weight) {
            chosen = &a;
            break;
        }
        roll -= a.weight;
    }
    ++m_actions[chosen->name];
    chosen->perform();
    // Whatever the window left for later (a closed zoom window, a repaint) happens now.
    QCoreApplication::processEvents();
    // The highest screen count shown after any step is kept.
    m_mostScreens = std::max(m_mostScreens, ShownScreenCount());
    // The log line is the action's name followed by every Note and Answer made during the step.
    return chosen->name + m_detail;
}

std::string SoakDriver::Broken() const
{
    // The checks run in order, and the first one that fails is the one reported.
    if (m_alive.isNull()) return "the window is gone";
    if (!m_dlg.isVisible()) return "the window is no longer shown";
    if (!m_unexpected.empty()) return "an unexpected window showed: " + m_unexpected;
    // A widget still grabbing the mouse after an action means a press was left without its
    // release.
    if (QWidget::mouseGrabber()) return "the mouse is still held";
    return {};
}

void SoakDriver::AnswerModal()
{
    // A popup is never expected. Its class is recorded and the popup is closed.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        m_unexpected = popup->metaObject()->className();
        popup->close();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // The About box gets OK or Esc at even odds. It is rejected if it still shows, so it cannot
    // stay open across steps.
    if (auto* about = dynamic_cast<CAboutDlg*>(modal)) {
        if (OneIn(2)) {
            Answer("About box", "OK");
            Click(about->Controls().Find(IDOK));
        } else {
            Answer("About box", "Esc");
            QTest::keyClick(about, Qt::Key_Escape);
        }
        if (about->isVisible()) about->reject();
        return;
    }
    if (auto* import = dynamic_cast<ImportPictureDialog*>(modal)) {
        AnswerImport(*import);
        return;
    }
    auto* question = dynamic_cast<ReplaceOrCombine*>(modal);
    // Any other modal window is recorded as unexpected and closed. Only the name of the last one
    // seen is kept.
    if (!question) {
        m_unexpected = modal->metaObject()->className();
        modal->close();
        return;
    }
    // Each of the five answers comes up one time in five.
    switch (Uniform(0, 4)) {
    case 0:
        Answer("question", "Replace");
        Click(question->Controls().Find(IDC_BUTTON_REPLACE));
        break;
    case 1:
        Answer("question", "Combine");
        Click(question->Controls().Find(IDC_BUTTON_COMBINE));
        break;
    case 2:
        Answer("question", "Cancel");
        Click(question->Controls().Find(IDCANCEL));
        break;
    case 3:
        Answer("question", "Esc");
        QTest::keyClick(question, Qt::Key_Escape);
        break;
    default:
        Answer("question", "close box");
        question->close();
        break;
    }
    // A button that could not be clicked must not leave the question open.
    if (question->isVisible()) question->reject();
}

void SoakDriver::AnswerImport(ImportPictureDialog& dialog)
{
    // A few of the choices changed as a user changes them, then OK, Cancel or Esc.
    for (int changes = Uniform(0, 3); changes > 0; --changes) {
        // Each change picks one of four choices, and zero to three changes are made before the
        // dialog is closed.
        switch (Uniform(0, 3)) {
        case 0: {
            QComboBox* dither = dialog.DitherBox();
            dither->setFocus();
            // Focus is set first so that the arrow key reaches the combo box and changes its
            // selection by one.
            QTest::keyClick(dither, OneIn(2) ? Qt::Key_Down : Qt::Key_Up);
            Answer("Import Picture", "dithering " + dither->currentText().toStdString());
            break;
        }
        case 1: {
            QComboBox* fit = dialog.FitBox();
            fit->setFocus();
            QTest::keyClick(fit, OneIn(2) ? Qt::Key_Down : Qt::Key_Up);
            Answer("Import Picture", "fit " + fit->currentText().toStdString());
            break;
        }
        case 2: {
            QSlider* slider = OneIn(2) ? dialog.ThresholdSlider() : dialog.BrightnessSlider();
            slider->setFocus();
            const Qt::Key key = OneIn(2) ? Qt::Key_PageUp : Qt::Key_PageDown;
            // One to three page steps are made in the same direction.
            for (int steps = Uniform(1, 3); steps > 0; --steps) QTest::keyClick(slider, key);
            Answer("Import Picture", "slider " + slider->objectName().toStdString());
            break;
        }
        default:
            Click(dialog.InvertBox());
            Answer("Import Picture", "invert");
            break;
        }
    }
    // Cancel and Esc each come up one time in six, and OK four times in six.
    switch (Uniform(0, 5)) {
    case 0:
        Answer("Import Picture", "Cancel");
        Click(dialog.Buttons()->button(QDialogButtonBox::Cancel));
        break;
    case 1:
        Answer("Import Picture", "Esc");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    default:
        Answer("Import Picture", "OK");
        Click(dialog.Buttons()->button(QDialogButtonBox::Ok));
        break;
    }
    // The dialog is rejected if it is still open, as happens when the button was unreachable.
    if (dialog.isVisible()) dialog.reject();
}
