#pragma once

#include "app/ui/UserInterface.h"
#include "desktop-win32/WinApi.h"

#include <optional>
#include <string>
#include <vector>

namespace tbdm::win32 {

// The program: converts an extract named on the command line, or shows the main window until
// the person closes it. Returns the exit status.
int RunDesktop(int showCommand);

// --help and --version: a program without a console answers in a message box, and then ends
// with status 0. Nothing for any other command line (arguments: the program itself first).
std::optional<int> AnswerInformationRequest(
    app::UserInterface& ui, const std::vector<std::string>& arguments);

} // namespace tbdm::win32
