/*
 * Turns the wide Windows command line into UTF-8 and splits that, so arguments come out split as
 * from a byte command line.
 */
#include "CommandLine.h"

#include <windows.h>

namespace tbdm {

std::vector<std::string> SplitCommandLine(std::wstring_view commandLine)
{
    const int wideSize = static_cast<int>(commandLine.size());
    // A first call without a buffer gives the byte count needed; zero gives an empty string.
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, commandLine.data(), wideSize, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, commandLine.data(), wideSize, utf8.data(), size, nullptr, nullptr);
    return SplitCommandLine(std::string_view(utf8));
}

} // namespace tbdm
