#pragma once

#include "app/ui/UserInterface.h"

#include <string>
#include <vector>

namespace tbdm::app {

// The template viewer's state and decisions: the template's lines as the main window built
// them (Windows-1252, one per line), saving them as a text file and printing them.
class TemplateViewer {
public:
    explicit TemplateViewer(UserInterface& ui);

    void SetLines(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const
    {
        return m_lines;
    }

    // Each action ends in the error box when it fails.
    void bSaveClick();
    void bPrintClick();

private:
    std::string FirstLine() const;

    UserInterface& m_ui;
    std::vector<std::string> m_lines;
};

} // namespace tbdm::app
