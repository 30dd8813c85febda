#pragma once
// The prompts as Qt windows: QMessageBox, QFileDialog and a message box with custom buttons.
#include "platform/ui/Prompts.h"

#include <QPointer>
#include <QString>

class QtPrompts : public Prompts
{
public:
    // caption: the title of message boxes (the application's name).
    explicit QtPrompts(std::string caption);

    void SetOwner(QWidget* owner) override;
    int MessageBox(const std::string& text, int type = MB_OK) override;
    std::optional<std::string> AskFile(const FileDialogRequest& request) override;
    int AskQuestion(const QuestionRequest& request) override;

private:
    QString m_caption;
    QPointer<QWidget> m_owner;
};

// "ZEL Files (*.zel)" + "*.zel" become the Qt filter "ZEL Files (*.zel)"; a description
// without the pattern in it gets the pattern added in brackets, so that Qt can match it.
QString ToQtFilter(const std::vector<FileFilter>& filters);

// The suffix Qt adds to a typed name without one: the text before the first ';', without a
// leading dot ("bmp;bin;zel" gives "bmp").
QString ToQtDefaultSuffix(const std::string& defaultExt);

// The extension a Qt filter names when it names exactly one ("PNG Files (*.png)" gives
// "png"); empty for several or for wildcards.
QString SingleSuffixOfFilter(const QString& filter);
