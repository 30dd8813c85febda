#pragma once
// The text of Text mode on several lines: a plain-text editor in which Enter begins a new
// line, Ctrl+Enter is OK and Esc cancels. The text comes back as UTF-8 with '\n' between its
// lines, whatever line breaks were typed or pasted.
//
// Use: construct with the text of the text box, exec(); after OK, Chosen() holds the text.
#include <QDialog>

#include <optional>
#include <string>

class QDialogButtonBox;
class QPlainTextEdit;

class MultiLineTextDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MultiLineTextDialog(const std::string& text, QWidget* parent = nullptr);

    // The text as the editor holds it now.
    std::string Text() const;
    // After OK, the text; nothing after Cancel or while still open.
    std::optional<std::string> Chosen() const;

    QPlainTextEdit* Editor() const { return m_editor; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_accepted = false;
    QPlainTextEdit* m_editor = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
