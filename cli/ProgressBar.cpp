/*
 * Draws a terminal progress bar by redrawing one line after a carriage return. SetRange stores the
 * bounds, and SetPosition turns a position into a whole percent, drawing only when that percent
 * changes. Clear, which the destructor also runs, erases the line and resets the shown percent to
 * -1, so the next position draws again.
 */
#include "cli/ProgressBar.h"

#include <algorithm>

namespace {

constexpr int kBarCells = 40;

} // namespace

ProgressBar::ProgressBar(std::ostream& terminal, bool enabled, std::string label)
    : m_terminal(terminal), m_enabled(enabled), m_label(std::move(label))
{
}

ProgressBar::~ProgressBar()
{
    Clear();
}

void ProgressBar::SetRange(int low, int high)
{
    m_low = low;
    m_high = high;
}

void ProgressBar::SetPosition(int position)
{
    if (!m_enabled) return;
    // span is at least 1, so an empty or inverted range cannot divide by zero; e.g. range 0 to 200
    // at position 50 gives 25%.
    const long long span = std::max(1LL, static_cast<long long>(m_high) - m_low);
    const long long done = std::clamp<long long>(static_cast<long long>(position) - m_low, 0, span);
    const int percent = static_cast<int>(done * 100 / span);
    // Only a change is drawn: a slow terminal must not hold up the transfer.
    if (percent == m_shownPercent) return;
    Draw(percent);
}

void ProgressBar::Clear()
{
    // With nothing drawn there is nothing to erase; "\r\033[K" returns to column 0 and erases to
    // the end of the line.
    if (!m_enabled || m_shownPercent < 0) return;
    m_terminal << "\r\033[K" << std::flush;
    m_shownPercent = -1;
}

void ProgressBar::Draw(int percent)
{
    // For example 42% fills 16 of the 40 cells, and the padding right-aligns the percent in three
    // places.
    const int cells = percent * kBarCells / 100;
    std::string bar(static_cast<std::size_t>(cells), '#');
    bar.append(static_cast<std::size_t>(kBarCells - cells), '.');
    m_terminal << '\r' << m_label << " [" << bar << "] "
               << (percent < 10    ? "  "
                   : percent < 100 ? " "
                                   : "")
               << percent << '%' << std::flush;
    m_shownPercent = percent;
}
