/*
 * All three prompts build an Asked, pass it through Record, and only then take an answer from
 * their queue, so the hook sees the prompt before any queue changes.
 */
#include "platform/ui/ScriptedPrompts.h"

void ScriptedPrompts::Record(Asked asked)
{
    m_asked.push_back(std::move(asked));
    if (m_onAsk) m_onAsk(m_asked.back());
}

std::vector<std::string> ScriptedPrompts::MessagesSoFar() const
{
    std::vector<std::string> texts;
    for (const Asked& a : m_asked)
        if (a.kind == Kind::Message) texts.push_back(a.text);
    return texts;
}

int ScriptedPrompts::MessageBox(const std::string& text, int type)
{
    Asked asked;
    asked.kind = Kind::Message;
    asked.text = text;
    asked.type = type;
    Record(std::move(asked));
    if (m_messageResults.empty()) return IDOK;
    const int result = m_messageResults.front();
    m_messageResults.pop_front();
    return result;
}

std::optional<std::string> ScriptedPrompts::AskFile(const FileDialogRequest& request)
{
    Asked asked;
    asked.kind = Kind::File;
    asked.file = request;
    Record(std::move(asked));
    if (m_files.empty()) return std::nullopt;
    // A queued nullopt answers as a cancel, just as an empty queue does.
    std::optional<std::string> path = std::move(m_files.front());
    m_files.pop_front();
    return path;
}

int ScriptedPrompts::AskQuestion(const QuestionRequest& request)
{
    Asked asked;
    asked.kind = Kind::Question;
    asked.text = request.text;
    asked.question = request;
    Record(std::move(asked));
    if (m_choices.empty()) return request.cancelButton;
    // A queued index is returned as it is, without being checked against the number of buttons.
    const int choice = m_choices.front();
    m_choices.pop_front();
    return choice;
}
