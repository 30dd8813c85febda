/*
 * Turns a board exchange's callbacks into command-line state. Status texts and messages are copied
 * into the active board log, progress moves the optional bar, and port-open failures and busy
 * boards become flags the caller reads afterwards. Each text, show or repaint checks for a pending
 * signal. The constructor starts a command in the log, so one object serves one exchange.
 */
#include "cli/CliBoardEvents.h"

#include "board/BoardLog.h"
#include "cli/Interrupt.h"
#include "cli/LinkSetup.h"

namespace {

constexpr const char* kPortError = "Error: Could not open port.";
constexpr const char* kOpenFailed = "Open failed.";
constexpr std::string_view kGlyphWritten = " Written to target.";

bool EndsWith(const std::string& text, std::string_view ending)
{
    // The size test comes first so the subtraction cannot wrap when text is shorter than ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

CliBoardEvents::CliBoardEvents(LinkContext& link, ProgressBar* bar) : BoardEvents(link), m_bar(bar)
{
    if (BoardLog* log = ActiveBoardLog(link)) log->BeginCommand();
}

void CliBoardEvents::SetText(BoardText field, const std::string& text)
{
    if (BoardLog* log = ActiveBoardLog(Link())) log->NoteStatus(text);
    // Each acknowledged glyph moves the bar to the running count, so after three such texts it
    // shows position 3.
    if (field == BoardText::FontStatus && EndsWith(text, kGlyphWritten)) {
        ++m_glyphsWritten;
        if (m_bar) m_bar->SetPosition(m_glyphsWritten);
    }
    CheckInterrupt();
}

void CliBoardEvents::Show()
{
    CheckInterrupt();
}

void CliBoardEvents::Repaint()
{
    CheckInterrupt();
}

void CliBoardEvents::SetProgressRange(int low, int high)
{
    if (m_bar) m_bar->SetRange(low, high);
}

void CliBoardEvents::SetProgress(int position)
{
    if (m_bar) m_bar->SetPosition(position);
}

void CliBoardEvents::Message(const std::string& text)
{
    if (BoardLog* log = ActiveBoardLog(Link())) log->NoteStatus(text);
    // These two texts only set the flag and are kept out of Messages.
    if (text == kPortError || text == kOpenFailed) {
        m_openFailed = true;
        return;
    }
    m_messages.push_back(text);
}

void CliBoardEvents::Busy(BoardText box)
{
    m_busy = true;
    SetText(box, kBoardBusyText);
}

void CliBoardEvents::CheckInterrupt()
{
    // The link under way is left to finish; only the next one is not opened. That is the
    // safe point of a font download, which opens the link once a glyph.
    if (Interrupted()) RefuseFurtherLinks(Link());
}
