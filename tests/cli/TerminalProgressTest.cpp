/*
 * Checks TerminalProgress, which writes a "Converting" line once a run outlasts a quiet start and
 * erases it on Clear in a way set by its ProgressLine kind. ShownAndCleared waits past that start,
 * reports one step, and splits the console's text into what came before Clear and what Clear
 * added.
 */
#include "cli/TerminalProgress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace tbdm::cli {
namespace {

// The line a run past its quiet start leaves on the console, and what clearing it writes.
std::pair<std::string, std::string> ShownAndCleared(ProgressLine line)
{
    std::ostringstream console;
    TerminalProgress progress(console, line);
    // The wait passes the quiet start, so the next ContinueRun shows the line.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // 512 of 1024 gives the 50%, and 12345 is the record count in the shown line.
    progress.ContinueRun({512, 1024, 12345});
    const std::string shown = console.str();
    progress.Clear();
    // Only the text after what was shown is returned, which isolates what Clear wrote.
    return {shown, console.str().substr(shown.size())};
}

TEST(TerminalProgress, ATerminalErasesTheLineAPlainConsoleBlanksIt)
{
    const auto [terminalShown, terminalCleared] = ShownAndCleared(ProgressLine::OnTerminal);
    EXPECT_EQ(terminalShown, "\rConverting:  50%, 12345 records");
    EXPECT_EQ(terminalCleared, "\r\x1b[K");

    const auto [consoleShown, consoleCleared] = ShownAndCleared(ProgressLine::OnPlainConsole);
    EXPECT_EQ(consoleShown, terminalShown);
    // Without escape sequences, the plain console overwrites the line with spaces, one for each
    // shown character after the leading carriage return, then returns to the line's start.
    EXPECT_EQ(consoleCleared, "\r" + std::string(consoleShown.size() - 1, ' ') + "\r")
        << "no sequence a console would print as text";

    const auto [hiddenShown, hiddenCleared] = ShownAndCleared(ProgressLine::Hidden);
    // A hidden line writes nothing, neither on showing nor on clearing.
    EXPECT_EQ(hiddenShown + hiddenCleared, "");
}

} // namespace
} // namespace tbdm::cli
