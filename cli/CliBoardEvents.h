#pragma once
// The command line as a board exchange sees it: progress goes to a bar on the terminal,
// message boxes become messages, and the font download's texts count its glyphs. (The status
// text a command prints is the one its exchange returns, the last it set.) The two texts of a link
// that cannot be opened are not printed as they come: they decide the exit code.
#include "board/BoardEvents.h"
#include "cli/ProgressBar.h"

#include <string>
#include <vector>

class CliBoardEvents : public BoardEvents
{
public:
    // The events of an exchange with the board of link; bar may be null (no progress shown).
    explicit CliBoardEvents(LinkContext& link, ProgressBar* bar = nullptr);

    void SetText(BoardText field, const std::string& text) override;
    void Show() override;
    void Repaint() override;
    void SetProgressRange(int low, int high) override;
    void SetProgress(int position) override;
    void Message(const std::string& text) override;
    void Busy(BoardText box) override;

    // "Error: Could not open port." or "Open failed." came during the exchange.
    bool OpenFailed() const { return m_openFailed; }
    // Another program held the board: nothing was sent.
    bool Busy() const { return m_busy; }
    // The other message boxes, in order.
    const std::vector<std::string>& Messages() const { return m_messages; }
    // Font download: the glyphs the board acknowledged ("%c Written to target.").
    int GlyphsWritten() const { return m_glyphsWritten; }

private:
    void CheckInterrupt();

    ProgressBar* m_bar;
    std::vector<std::string> m_messages;
    bool m_openFailed = false;
    bool m_busy = false;
    int m_glyphsWritten = 0;
};
