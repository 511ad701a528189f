#pragma once

#include <string>
#include <vector>

namespace tbdm::desktop {

// The program's command line, the program first. On Windows the raw command line is split
// by the program's own rules; elsewhere the shell has split it already.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

} // namespace tbdm::desktop
