/*
 * Copies all argc entries of argv into strings, program name first.
 */
#include "desktop/shell/CommandLineArguments.h"

namespace tbdm::desktop {

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace tbdm::desktop
