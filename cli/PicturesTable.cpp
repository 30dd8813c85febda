// The picture module's table: its commands, each run with Qt's messages under --quiet.
#include "cli/CliPictures.h"
#include "cli/Commands.h"
#include "cli/ImagePlugins.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

// Qt's own messages (the image readers' warnings among them) go where Qt sends them, unless
// --quiet was given; the handler before is back when the command ends.
class QuietQtMessages
{
public:
    explicit QuietQtMessages(const GlobalOptions& options)
    {
        g_options = &options;
        m_previous = qInstallMessageHandler(&QuietQtMessages::Handle);
        g_previous = m_previous;
    }
    ~QuietQtMessages()
    {
        qInstallMessageHandler(m_previous);
        g_options = nullptr;
        g_previous = nullptr;
    }
    QuietQtMessages(const QuietQtMessages&) = delete;
    QuietQtMessages& operator=(const QuietQtMessages&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& where, const QString& text)
    {
        if (g_options && g_options->quiet && type != QtFatalMsg) return;
        if (g_previous)
            g_previous(type, where, text);
        else
            std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, where, text)));
    }

    static inline const GlobalOptions* g_options = nullptr;
    static inline QtMessageHandler g_previous = nullptr;
    QtMessageHandler m_previous;
};

template <int (*Command)(CommandRun&)> int Quietly(CommandRun& run)
{
    QuietQtMessages qtMessages(run.options);
    return Command(run);
}

constexpr CliPictures kTable{
    kCliPicturesInterface, QUILLON_VERSION,  HideImagePlugins, Quietly<RunSend>,
    Quietly<RunRead>,      Quietly<RunFont>, Quietly<RunIcon>, Quietly<RunRender>,
};

} // namespace

extern "C" const CliPictures* QuillonCliPictures()
{
    return &kTable;
}
