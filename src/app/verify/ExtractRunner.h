#pragma once

#include "app/ui/UserInterface.h"
#include "app/verify/ConversionWindow.h"
#include "core/extract/ProblemReport.h"

#include <optional>
#include <string>

namespace tbdm::app {

// The ways the main window converts or checks an extract. Each leaves the window showing
// the form, rows and ticks the run reached, whatever happens later. Failures throw for the
// error box.
class ExtractRunner {
public:
    ExtractRunner(ConversionWindow& window, UserInterface& ui);

    // "Verify an Extract": pick a file, convert it, show the summary, save on Yes.
    void VerifyInteractively();
    // The same for an extract already chosen: convert it, show the summary, save on Yes.
    void VerifyExtract(const std::string& path);

    // "List All Problems...": pick a file and check all of it, with the progress and Cancel a
    // verification has. Nothing when the user cancels either; writes nothing.
    std::optional<ProblemReport> CheckAllProblems();
    // The same for an extract already chosen (a file dropped on a window, a command line).
    std::optional<ProblemReport> CheckAllProblems(const std::string& path);

    // The unattended conversion of the extract named on the command line. True when the
    // output was saved and the program is to end; false for interactive use from here on.
    bool ConvertFromCommandLine(const std::string& extractArgument);

private:
    ConversionWindow& m_window;
    UserInterface& m_ui;
};

} // namespace tbdm::app
