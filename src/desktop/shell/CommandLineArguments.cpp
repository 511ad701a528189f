#include "shell/CommandLineArguments.h"

#ifdef _WIN32
#include <windows.h>

#include "CommandLine.h"
#endif

namespace tbdm::desktop {

#ifdef _WIN32

std::vector<std::string> CommandLineArguments(int /*argc*/, char** /*argv*/)
{
    const wchar_t* wide = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string line(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, line.data(), size, nullptr, nullptr);
    line.resize(line.find('\0'));
    return SplitCommandLine(line);
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

#endif

} // namespace tbdm::desktop
