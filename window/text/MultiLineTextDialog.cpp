/*
 * Edits a text over several lines in a dialog. The OK button and Ctrl+Enter, which an event filter
 * on the editor catches, both go through accept(). accept() records m_accepted, so Chosen() gives
 * the text only after OK; Cancel and Esc go through reject() and leave it unset.
 */
#include "window/text/MultiLineTextDialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

MultiLineTextDialog::MultiLineTextDialog(const std::string& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Text");
    auto* layout = new QVBoxLayout(this);
    m_editor = new QPlainTextEdit(this);
    // The explicit byte count reads the whole string without depending on a terminator.
    m_editor->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // The cursor starts at the end, so typing continues the existing text.
    m_editor->moveCursor(QTextCursor::End);
    // Tab moves on to the buttons, as in any dialog; the panel's fonts have no tab stops.
    m_editor->setTabChangesFocus(true);
    // Without soft wraps, each line on screen is one line of the returned text.
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter sees Ctrl+Enter before the editor can insert a line break.
    m_editor->installEventFilter(this);
    layout->addWidget(m_editor);
    auto* hint = new QLabel("Enter begins a new line; Ctrl+Enter places the text.", this);
    layout->addWidget(hint);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &MultiLineTextDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &MultiLineTextDialog::reject);
    m_editor->setFocus();
}

std::string MultiLineTextDialog::Text() const
{
    // The document gives '\n' for every break, a paragraph's or a line's (Shift+Enter).
    return m_editor->toPlainText().toStdString();
}

std::optional<std::string> MultiLineTextDialog::Chosen() const
{
    if (!m_accepted) return std::nullopt;
    return Text();
}

void MultiLineTextDialog::accept()
{
    // Set before QDialog::accept, so Chosen() is already filled when exec() returns.
    m_accepted = true;
    QDialog::accept();
}

bool MultiLineTextDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Any combination that includes Control accepts, Ctrl+Shift+Enter too; plain Enter and
        // Shift+Enter go on to the editor.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            accept();
            // Returning true consumes the key, so no line break is added.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
