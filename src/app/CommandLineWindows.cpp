/*
 * Turns the wide command line into UTF-8 and splits it by the narrow overload's rules.
 */
#include "app/CommandLineWindows.h"

#include "app/CommandLine.h"
#include "core/platform/WideText.h"

namespace tbdm::app {

std::vector<std::string> SplitCommandLine(std::wstring_view commandLine)
{
    return SplitCommandLine(std::string_view(Utf8FromWide(commandLine)));
}

} // namespace tbdm::app
