#pragma once
// Prompts answered from a script, for tests: each kind of prompt takes the next answer of
// its own queue and every prompt is recorded in the order it was asked.
#include "platform/ui/Prompts.h"

#include <deque>
#include <functional>

class ScriptedPrompts : public Prompts
{
public:
    enum class Kind
    {
        Message,
        File,
        Question
    };

    struct Asked
    {
        Kind kind = Kind::Message;
        std::string text;       // message or question text
        int type = MB_OK;       // message box buttons
        FileDialogRequest file; // the file dialog asked for
        QuestionRequest question;
    };

    // Answers, used in order. Without a queued answer a message box answers IDOK, a file
    // dialog is cancelled and a question gets its cancel button.
    void QueueMessageResult(int result) { m_messageResults.push_back(result); }
    void QueueFile(std::optional<std::string> path) { m_files.push_back(std::move(path)); }
    void QueueChoice(int index) { m_choices.push_back(index); }

    // Called at every prompt, after it is recorded and before it is answered; lets a test
    // look at the program's state while the prompt would be on the screen.
    void OnAsk(std::function<void(const Asked&)> hook) { m_onAsk = std::move(hook); }

    const std::vector<Asked>& AskedSoFar() const { return m_asked; }
    std::vector<std::string> MessagesSoFar() const;
    void Clear() { m_asked.clear(); }

    void SetOwner(QWidget*) override {}
    int MessageBox(const std::string& text, int type = MB_OK) override;
    std::optional<std::string> AskFile(const FileDialogRequest& request) override;
    int AskQuestion(const QuestionRequest& request) override;

private:
    void Record(Asked asked);

    std::deque<int> m_messageResults;
    std::deque<std::optional<std::string>> m_files;
    std::deque<int> m_choices;
    std::vector<Asked> m_asked;
    std::function<void(const Asked&)> m_onAsk;
};
