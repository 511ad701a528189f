#pragma once

#include "cli/ProgressLine.h"

#include <string>
#include <vector>

namespace tbdm::cli {

// The whole tool as the system starts it: the arguments after the program's name, as UTF-8;
// output to the standard output and error, a failure to write standard output reported.
// Progress lines are for a person watching, never for a file or a pipe; on a terminal, control
// bytes of values are shown as escapes.
int RunProgram(const std::vector<std::string>& arguments, ProgressLine stderrProgress);

} // namespace tbdm::cli
