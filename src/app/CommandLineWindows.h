#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tbdm::app {

// A raw command line as Windows hands it over (GetCommandLineW), split by SplitCommandLine's
// rules; the arguments come back in UTF-8, as the program holds paths.
std::vector<std::string> SplitCommandLine(std::wstring_view commandLine);

} // namespace tbdm::app
