/*
 * Shows each prompt as a modal Qt dialog built on the stack and run with exec(), owned by the
 * widget last passed to SetOwner, and turns Qt's result back into the values Prompts promises. The
 * free helpers turn FileFilter lists and extension strings into the text forms QFileDialog reads.
 * AskFile chains them so that the suffix added to a typed name follows the type the user selects.
 */
#include "platform/ui/QtPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

QtPrompts::QtPrompts(std::string caption) : m_caption(QString::fromStdString(caption)) {}

void QtPrompts::SetOwner(QWidget* owner)
{
    // m_owner is a QPointer, so once the owner widget is destroyed it reads null and later prompts
    // open without a parent.
    m_owner = owner;
}

int QtPrompts::MessageBox(const std::string& text, int type)
{
    QMessageBox box(QMessageBox::NoIcon, m_caption, QString::fromStdString(text), QMessageBox::Ok,
                    m_owner);
    if (type == MB_OKCANCEL) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setDefaultButton(QMessageBox::Ok);
    // Esc and the close box give the escape button: with MB_OK that is Ok, so the answer is IDOK;
    // with MB_OKCANCEL it is Cancel, which gives IDCANCEL.
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

QString ToQtFilter(const std::vector<FileFilter>& filters)
{
    QStringList parts;
    for (const FileFilter& f : filters) {
        const QString description = QString::fromStdString(f.description);
        QString patterns = QString::fromStdString(f.pattern);
        // Qt separates patterns with spaces, so "*.png;*.bmp" becomes "*.png *.bmp", and "Images"
        // then becomes "Images (*.png *.bmp)".
        patterns.replace(';', ' ');
        // Qt reads the patterns from the brackets of the description.
        if (description.contains('(') && description.contains(patterns))
            parts << description;
        else
            parts << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return parts.join(QStringLiteral(";;"));
}

QString ToQtDefaultSuffix(const std::string& defaultExt)
{
    // Example: ".bmp;bin" gives ".bmp" after section and trim, then "bmp". An empty defaultExt
    // stays empty, and AskFile then sets no suffix.
    QString suffix = QString::fromStdString(defaultExt).section(';', 0, 0).trimmed();
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    return suffix;
}

QString SingleSuffixOfFilter(const QString& filter)
{
    // lastIndexOf takes the final bracket pair, so "Data (old) (*.dat)" reads "*.dat".
    const int open = filter.lastIndexOf('(');
    const int close = filter.lastIndexOf(')');
    if (open < 0 || close < open) return {};
    const QStringList patterns =
        filter.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
    // "*.*" passes this test, but its suffix "*" is rejected by the wildcard check below.
    if (patterns.size() != 1 || !patterns.first().startsWith(QLatin1String("*."))) return {};
    const QString suffix = patterns.first().mid(2);
    return suffix.contains('*') ? QString() : suffix;
}

std::optional<std::string> QtPrompts::AskFile(const FileDialogRequest& request)
{
    QFileDialog dialog(m_owner, QString::fromStdString(request.title));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.filters.empty()) dialog.setNameFilter(ToQtFilter(request.filters));
    const QString suffix = ToQtDefaultSuffix(request.defaultExt);
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    // A type that names one extension gives it to a name typed without one.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // Selecting a type with several patterns falls back to defaultExt's suffix rather than
        // keeping the previous type's. The by-reference captures stay valid because exec() returns
        // before this function does.
        const QString own = SingleSuffixOfFilter(filter);
        dialog.setDefaultSuffix(own.isEmpty() ? suffix : own);
    });
    if (!request.directory.empty()) dialog.setDirectory(QString::fromStdString(request.directory));
    if (!request.initialName.empty())
        dialog.selectFile(QString::fromStdString(request.initialName));
    // A rejected dialog gives nothing, and so does an accepted one with an empty selection.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first().toStdString();
}

int QtPrompts::AskQuestion(const QuestionRequest& request)
{
    QMessageBox box(QMessageBox::Question, QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, m_owner);
    std::vector<QPushButton*> buttons;
    for (const std::string& text : request.buttons)
        buttons.push_back(box.addButton(QString::fromStdString(text), QMessageBox::ActionRole));
    const int count = static_cast<int>(buttons.size());
    if (request.defaultButton >= 0 && request.defaultButton < count)
        box.setDefaultButton(buttons[static_cast<size_t>(request.defaultButton)]);
    if (request.cancelButton >= 0 && request.cancelButton < count)
        box.setEscapeButton(buttons[static_cast<size_t>(request.cancelButton)]);
    box.exec();
    for (int i = 0; i < count; ++i)
        if (box.clickedButton() == buttons[static_cast<size_t>(i)]) return i;
    // This is reached when no listed button was clicked, and the result may then be -1.
    return request.cancelButton;
}
