#pragma once
// Everything the program asks the user in a window of its own: message boxes, file
// dialogs and small questions. Handlers only see this interface, so tests can answer
// from a script and check what was asked.
#include <optional>
#include <string>
#include <vector>

class QWidget;

// Results of a message box, and the command ids of the OK and Cancel buttons of a dialog.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Buttons of a message box.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;

// One entry of a file dialog's type list: "ZEL Files (*.zel)" with the pattern "*.zel".
// Several patterns are separated by ';'.
struct FileFilter
{
    std::string description;
    std::string pattern;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

struct FileDialogRequest
{
    bool open = true;        // false: choose a file to save to
    std::string title;       // empty: the platform's own title
    std::string defaultExt;  // added to a typed name that has no extension; text before ';'
    std::string initialName; // proposed file name
    std::string directory;   // the folder it opens in; empty: the platform's choice
    // The types offered, the first chosen at first. Saving, a typed name without an
    // extension takes the one of the chosen type (when it names one), else defaultExt.
    std::vector<FileFilter> filters;
};

// A question answered with one of a few buttons.
struct QuestionRequest
{
    std::string caption;
    std::string text;
    std::vector<std::string> buttons; // button texts, '&' marks a mnemonic
    int defaultButton = 0;            // index chosen by Enter
    int cancelButton = -1;            // index chosen by Esc and the close box
};

class Prompts
{
public:
    virtual ~Prompts() = default;

    // The window the prompts belong to (centred on, modal for); null for none.
    virtual void SetOwner(QWidget* owner) = 0;

    // Shows text with an OK button (MB_OK) or OK and Cancel (MB_OKCANCEL); returns IDOK or
    // IDCANCEL.
    virtual int MessageBox(const std::string& text, int type = MB_OK) = 0;

    // Asks for a file to open or to save to; nothing when the user cancels. Paths are UTF-8.
    virtual std::optional<std::string> AskFile(const FileDialogRequest& request) = 0;

    // Returns the index of the button chosen.
    virtual int AskQuestion(const QuestionRequest& request) = 0;
};
