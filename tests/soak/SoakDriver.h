#pragma once
// A user who does random things to the main window: every action goes through the window's
// widgets (clicks, drags, typing, keys, dropped files), answers to the window's questions
// are picked at random too, and the simulated board behind the link misbehaves now and then.
// The actions reach the window only as a user does: its controls by their ids through its
// lookup, its canvas widget, keys, and the windows it opens; none reads the dialog's state.
#include "soak/SoakFiles.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

class CQuillonDlg;
class CZoomDlg;
class ImportPictureDialog;
class ScriptedPrompts;
class SimBoard;
class VirtualClock;
class QWidget;

class SoakDriver
{
public:
    // What kinds of action to pick from: all of them, or a short run's (no burst of hundreds
    // of figures, so that one action stays quick).
    enum class Actions
    {
        All,
        Short,
    };
    SoakDriver(CQuillonDlg& dlg, SimBoard& board, VirtualClock& clock, ScriptedPrompts& prompts,
               SoakFiles& files, std::uint64_t seed, Actions actions = Actions::All);
    ~SoakDriver();
    SoakDriver(const SoakDriver&) = delete;
    SoakDriver& operator=(const SoakDriver&) = delete;

    // Performs one random action; returns what it did, for a replay log.
    std::string Step();
    // What a user would see is wrong after the last action (the window gone or hidden, a
    // window nobody should have seen, the mouse still held); empty when all is well.
    std::string Broken() const;

    // Every kind of action the driver picks from, how often each ran, and how the window's
    // prompts were answered (the files given to load and places to save to among them).
    std::vector<std::string> ActionNames() const;
    const std::map<std::string, int>& ActionCounts() const { return m_actions; }
    const std::map<std::string, int>& PromptCounts() const { return m_prompted; }
    // Controls an action meant to use that were not there, not shown or not enabled, so the
    // action did nothing: "missing <id>", "hidden <name>", "disabled <name>".
    const std::map<std::string, int>& Unreachable() const { return m_unreachable; }
    // The most screens the window showed in its screen count after an action.
    int MostScreens() const { return m_mostScreens; }
    // The screen count the window shows.
    int ShownScreenCount() const;

private:
    struct Action
    {
        const char* name;
        int weight;
        std::function<void()> perform;
    };

    template <typename T, std::size_t N> T Pick(const T (&items)[N])
    {
        return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(m_rng)];
    }
    int Uniform(int low, int high);
    bool OneIn(int n);

    QWidget* Item(int id) const;
    // The zoom window when it shows, found as the user finds it: a window of its own.
    CZoomDlg* ShownZoomWindow() const;
    // Whether the control can take the user's hand; counts it in Unreachable() if not.
    bool Reachable(QWidget* widget, int id);
    void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, int id = 0);
    void ClickId(int id) { Click(Item(id), Qt::LeftButton, id); }
    // Types into an edit box as a user does: a click into it, the old text selected (or
    // not), then the keys; long texts are pasted.
    void TypeInto(int id, const QString& text);
    void TypeKeys(QWidget* widget, const QString& text);
    void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString RandomText();
    QString RandomCoords();
    QPoint RandomCanvasPoint();
    void AnswerModal();
    void AnswerImport(ImportPictureDialog& dialog);
    void Note(const std::string& detail) { m_detail += detail; }
    void Answer(const std::string& prompt, const std::string& answer);

    // Actions.
    void ChooseTool();
    void DragOnCanvas();
    void DrawManyFigures();
    void ClickOnCanvas();
    void TurnWheel();
    void ChooseMode();
    void TypeBarcodeText();
    void TypeCoords();
    void StepCoords();
    void Commit();
    void RollBackButton();
    void CtrlZ();
    void Redo();
    void PressEnter();
    void Erase();
    void ToggleZoom();
    void TypeZoomCoords();
    void StepZoom();
    void ToggleZoomWindow();
    void DrawInZoomWindow();
    void EndZoomWindowFromItself();
    void LoadImage();
    void DropFile();
    void SaveImage();
    void BoardButton();
    void BoardFields();
    void BoardFault();

    CQuillonDlg& m_dlg;
    QPointer<CQuillonDlg> m_alive;
    SimBoard& m_board;
    VirtualClock& m_clock;
    ScriptedPrompts& m_prompts;
    SoakFiles& m_fileMaker;
    std::mt19937_64 m_rng;
    std::vector<Action> m_table;
    int m_totalWeight = 0;
    QTimer m_modalAnswer;
    std::string m_detail;
    std::string m_unexpected; // a window nobody should have seen
    std::map<std::string, int> m_actions;
    std::map<std::string, int> m_prompted;
    std::map<std::string, int> m_unreachable;
    int m_mostScreens = 0;
};
