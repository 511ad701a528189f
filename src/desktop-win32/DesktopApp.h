#pragma once

#include "desktop-win32/WinApi.h"

namespace tbdm::win32 {

// The program: converts an extract named on the command line, or shows the main window until
// the person closes it. Returns the exit status.
int RunDesktop(int showCommand);

} // namespace tbdm::win32
