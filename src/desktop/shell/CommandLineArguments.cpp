#include "desktop/shell/CommandLineArguments.h"

#ifdef _WIN32
#include <windows.h>

#include "app/CommandLine.h"
#endif

namespace tbdm::desktop {

#ifdef _WIN32

std::vector<std::string> CommandLineArguments(int /*argc*/, char** /*argv*/)
{
    return SplitCommandLine(std::wstring_view(GetCommandLineW()));
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

#endif

} // namespace tbdm::desktop
