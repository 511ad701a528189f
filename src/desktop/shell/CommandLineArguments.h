#pragma once

#include <string>
#include <vector>

namespace tbdm::desktop {

// The program's command line, the program first, as the shell has split it.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

} // namespace tbdm::desktop
