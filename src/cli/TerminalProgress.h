#pragma once

#include "cli/ProgressLine.h"

#include "core/extract/ConversionRun.h"

#include <chrono>
#include <ostream>
#include <string_view>

namespace tbdm::cli {

// A progress line for runs longer than about half a second, rewritten in place on a
// terminal and cleared when the run ends, however it ends. Disabled, it shows nothing.
class TerminalProgress final : public ConversionObserver {
public:
    // activity starts the line: "Converting", "Importing".
    TerminalProgress(std::ostream& terminal, ProgressLine line, std::string_view activity = "Converting");
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    bool ContinueRun(const ConversionProgress& progress) override;
    void Clear();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& m_terminal;
    std::string_view m_activity;
    ProgressLine m_line;
    bool m_shown = false;
    int m_shownWidth = 0;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastShown;
};

} // namespace tbdm::cli
