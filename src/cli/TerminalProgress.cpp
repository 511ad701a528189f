/*
 * Draws a progress line on a terminal stream as the conversion reports progress, only after the
 * first 500 ms and at most every 100 ms, and erases it in Clear or the destructor.
 */
#include "cli/TerminalProgress.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tbdm::cli {
namespace {

constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRefresh = std::chrono::milliseconds(100);

} // namespace

TerminalProgress::TerminalProgress(std::ostream& terminal, ProgressLine line, std::string_view activity)
    : m_terminal(terminal)
    , m_activity(activity)
    , m_line(line)
{
}

TerminalProgress::~TerminalProgress()
{
    Clear();
}

bool TerminalProgress::ContinueRun(const ConversionProgress& progress)
{
    if (m_line == ProgressLine::Hidden)
        return true;
    const auto now = Clock::now();
    if (now - m_start < kQuietStart || (m_shown && now - m_lastShown < kRefresh))
        return true;
    // A total of zero shows 0% rather than dividing by zero; 512 of 2048 bytes shows 25%.
    const double percent = progress.bytesTotal
        ? 100.0 * static_cast<double>(progress.bytesRead) / static_cast<double>(progress.bytesTotal)
        : 0.0;
    char line[96];
    // snprintf returns the length it wanted, which the width below caps at the 95 bytes kept, so a
    // line too long for the buffer is cut.
    const int width = std::snprintf(line, sizeof line, "\r%.*s: %3.0f%%, %llu records",
        static_cast<int>(m_activity.size()), m_activity.data(), percent,
        static_cast<unsigned long long>(progress.recordsDone));
    m_terminal << line << std::flush;
    // The widest line shown so far, without its carriage return, is what blanks must cover.
    m_shownWidth = std::max(m_shownWidth, std::min(width, static_cast<int>(sizeof line) - 1) - 1);
    m_shown = true;
    m_lastShown = now;
    return true;
}

void TerminalProgress::Clear()
{
    if (!m_shown)
        return;
    // Blanks cover the widest line shown, then a second CR puts the cursor back at the start.
    if (m_line == ProgressLine::OnTerminal)
        m_terminal << "\r\x1b[K";
    else
        m_terminal << '\r' << std::string(static_cast<std::size_t>(m_shownWidth), ' ') << '\r';
    m_terminal << std::flush;
    m_shown = false;
}

} // namespace tbdm::cli
