#pragma once

namespace tbdm::desktop {

// Starts the desktop program: the main window, then the template viewer, then the event
// loop until the main window closes. Returns the program's exit code.
int RunDesktop(int& argc, char** argv);

} // namespace tbdm::desktop
