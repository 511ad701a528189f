// A stand-in for the problems window until it is built:
// the program links and its main window works meanwhile.
#include "WinApi.h"
#include "problems/ProblemsWindow.h"

namespace tbdm::win32 {

void ShowProblemsWindow(HWND /*owner*/, app::UserInterface& /*ui*/, ProblemReport /*report*/) { }

} // namespace tbdm::win32
