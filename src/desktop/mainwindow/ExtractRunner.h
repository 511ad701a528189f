#pragma once

#include <string>

#include "platform/UserInterface.h"

namespace tbdm::desktop {

class TForm1;

// The two ways the main window converts an extract. Both leave the window showing the
// form, rows and ticks the run reached, whatever happens later.
class ExtractRunner {
public:
    ExtractRunner(TForm1& form, UserInterface& ui);

    // "Verify an Extract": pick a file, convert it, show the summary, save on Yes.
    void VerifyInteractively();

    // The unattended conversion of the extract named on the command line. True when the
    // output was saved and the program is to end; false for interactive use from here on.
    // A failure throws for the error box.
    bool ConvertFromCommandLine(const std::string& extractArgument);

    // The extract of the latest run, as the messages name it.
    const std::string& ExtractPath() const
    {
        return m_extractPath;
    }

private:
    TForm1& m_form;
    UserInterface& m_ui;
    std::string m_extractPath;
};

} // namespace tbdm::desktop
