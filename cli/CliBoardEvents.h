#pragma once
// The command line as a board exchange sees it: the status texts are kept to be printed
// (exactly as the window would show them), progress goes to a bar on the terminal, and
// message boxes become messages. The two texts of a link that cannot be opened are not
// printed as they come: they decide the exit code.
#include "board/BoardEvents.h"
#include "cli/ProgressBar.h"

#include <map>
#include <string>
#include <vector>

class CliBoardEvents : public BoardEvents
{
public:
    // bar may be null (no progress shown).
    explicit CliBoardEvents(ProgressBar* bar = nullptr);

    void SetText(BoardText field, const std::string& text) override;
    void Show() override;
    void Repaint() override;
    void SetProgressRange(int low, int high) override;
    void SetProgress(int position) override;
    void Message(const std::string& text) override;

    // The last text set into a field; empty when none was.
    std::string Text(BoardText field) const;
    // "Error: Could not open port." or "Open failed." came during the exchange.
    bool OpenFailed() const { return m_openFailed; }
    // The other message boxes, in order.
    const std::vector<std::string>& Messages() const { return m_messages; }
    // Font download: the glyphs the board acknowledged ("%c Written to target.").
    int GlyphsWritten() const { return m_glyphsWritten; }

private:
    void CheckInterrupt();

    ProgressBar* m_bar;
    std::map<BoardText, std::string> m_texts;
    std::vector<std::string> m_messages;
    bool m_openFailed = false;
    int m_glyphsWritten = 0;
};
