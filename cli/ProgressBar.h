#pragma once
// A progress bar on a terminal: one line redrawn in place, "label [#####.....]  42%", and
// cleared when the transfer ends, so that what follows starts on a clean line.
#include <ostream>
#include <string>

class ProgressBar
{
public:
    // Draws nothing unless enabled (the stream is a terminal and output is wanted).
    ProgressBar(std::ostream& terminal, bool enabled, std::string label);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void SetRange(int low, int high);
    // A position outside the range shows the bar at that end.
    void SetPosition(int position);
    // Takes the bar off the terminal.
    void Clear();

private:
    void Draw(int percent);

    std::ostream& m_terminal;
    bool m_enabled;
    std::string m_label;
    int m_low = 0;
    int m_high = 100;
    int m_shownPercent = -1;
};
