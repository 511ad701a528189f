#pragma once

#include <string>
#include <string_view>

namespace tbdm::app {

// What a conversion run needs of the window it was started from: it shows there, as it goes,
// the form it has reached with that form's fields and the fields the extract supplies. The
// main window is one.
class ConversionWindow {
public:
    virtual ~ConversionWindow() = default;
    virtual void SetSelectorText(std::string_view text) = 0;
    // Replaces the rows by the fields of the form the selector shows, all unticked.
    virtual void LoadFieldList() = 0;
    virtual void TickRow(int row) = 0;
    // How the template tells other programs to call this one.
    virtual const std::string& ProgramFileName() const = 0;
};

} // namespace tbdm::app
